#!/usr/bin/env bash
# Photographs the launch and the main menu offscreen, in English and in Chinese, into docs/screens/:
# the loading screen, the menu with its demo table mid-shot, every pop, and the PVP shell.
# Usage: scripts/menu_screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
banked="$build/app/banked"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tap on the design screen at (x, y) at time t (seconds).
tap() { printf '%ss down 0 %s %s\n%ss up 0 %s %s\n\n' "$1" "$2" "$3" "$(echo "$1 + 0.05" | bc)" "$2" "$3"; }

shot() {  # language name frames [script-lines]
    local language=$1 name=$2 frames=$3 script=$4 data="$work/$1-$2"
    mkdir -p "$data"
    printf '{"musicOn":true,"soundOn":true,"vibrateOn":true,"powerBarLeft":false,"language":"%s"}' "$language" \
        > "$data/SettingInfo.bin"
    if [[ $name == buy-life || $name == gift ]]; then  # a player without lives: the refills are on their way
        "$banked" --offscreen --frames 1 --data-dir "$data" > /dev/null 2>&1
        python3 - "$data/PlayerData.bin" <<'PY'
import json, sys, datetime
p = sys.argv[1]; d = json.load(open(p))
at = (datetime.datetime.utcnow() + datetime.timedelta(minutes=2, seconds=41)).strftime('%Y-%m-%dT%H:%M:%SZ')
d['life'] = 0
d['rewardInfos'] = [{"itemName": "Life", "id": "20202001", "desc": "", "typeNumber": 1, "count": 1, "isCDReward": True,
                     "getTime": at} for _ in range(5)]
json.dump(d, open(p, 'w'))
PY
    fi
    printf '%s' "$script" > "$work/$language-$name.txt"
    local scene=() suffix=${language/zh-CN/zh}
    [[ $name == pvp ]] && scene=(--scene pvp)
    "$banked" "${scene[@]}" --offscreen --frames "$frames" --data-dir "$data" --input "$work/$language-$name.txt" \
        --screenshot "docs/screens/menu-$name-$suffix.png" > /dev/null 2>&1
    echo "docs/screens/menu-$name-$suffix.png"
}

for language in en zh-CN; do
    shot "$language" loading 40 ""
    shot "$language" main 292 ""
    shot "$language" buy-life 270 "$(tap 3.5 360 1082)"
    shot "$language" buy-chip 270 "$(tap 3.5 590 50)"
    shot "$language" settings 270 "$(tap 3.5 630 1225)"
    shot "$language" shop 270 "$(tap 3.5 90 1225)"
    shot "$language" buy-extra-life 300 "$(tap 3.5 90 1225; echo; tap 4.1 530 580)"  # five lives: one more
    shot "$language" gift 270 "$(tap 3.5 270 1225)"
    shot "$language" rank 270 "$(tap 3.5 450 1225)"
    shot "$language" chips-flying 300 "$(tap 3.5 590 50; echo; tap 4.1 360 830)"
    shot "$language" pvp 90 ""
done
