#!/usr/bin/env bash
# A whole level editor session on the real executable, offscreen, driven by a script of
# mouse and key events: a level is made from the standard table, two shots are recorded
# (the second stepped back and recorded again), replayed and saved; the level checker must
# then prove the saved file in two rounds.
#   level_session_e2e.sh BANKED LEVELCHECK SCRIPT
set -euo pipefail
banked=$1 levelcheck=$2 script=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

log=$data/session.log
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BANKED_CLOG=1 \
  "$banked" --scene editor-level --offscreen --frames 4100 --input "$script" --data-dir "$data" >"$log" 2>&1 || {
  echo "the editor session failed:"; cat "$log"; exit 1; }

fail() { echo "FAIL: $*"; echo "--- session log"; grep -v '^ALSA' "$log" | tail -40; exit 1; }
# The designer's steps, in order, as the editor logs them.
expected=("创建新球局配置!" "2号球被触摸了！" "球局开始运动" "球局结束运动" "回退上一回合！" "观看录像！" "保存！")
for line in "${expected[@]}"; do grep -qF "$line" "$log" || fail "the log has no line \"$line\""; done
[ "$(grep -cF '球局开始运动' "$log")" -eq 3 ] || fail "three recorded shots were expected (two, then the second again)"

level=$data/Editor/Configs/PVEPooInfos/PoolInfo_E2E_01.json
[ -f "$level" ] || fail "no level was saved in the editor folder"
! grep -q '"editorDraft"' "$level" || fail "the saved level is marked as a draft"
! ls "$data"/Editor/Configs/PVEPooInfos/*.tmp >/dev/null 2>&1 || fail "a temporary file was left behind"

verdict=$("$levelcheck" "$level") || fail "levelcheck does not prove the saved level: $verdict"
echo "$verdict"
grep -q "won in 2 round(s)" <<<"$verdict" || fail "the level was not proven in two rounds: $verdict"
