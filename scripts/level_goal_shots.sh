#!/usr/bin/env bash
# Photographs real levels as a player meets them, in English and in Chinese, into
# docs/level-screens/: a level of each type at its start (the start tips, then the table with
# the target ball and the named pocket ringed), the aim tutorial's advice beside its target,
# and the failure pop with its reason. The end-to-end level tests play them and write the
# frames (BANKED_SCREENSHOT_DIR); this script keeps the ones the docs show.
# Usage: scripts/level_goal_shots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tests="$build/tests/levels/play/e2e/level_e2e_tests"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=docs/level-screens
filter='*ALevelOfEachType*:*AFreshPlayerWins*:*MissingEveryShot*'

for language in en zh; do
    locale=en_US.UTF-8
    [ "$language" = zh ] && locale=zh_CN.UTF-8
    mkdir -p "$work/$language"
    LANG=$locale LC_ALL=$locale BANKED_SCREENSHOT_DIR="$work/$language" "$tests" --gtest_filter="$filter" \
        > "$work/$language.log" 2>&1 || { cat "$work/$language.log"; exit 1; }
    for type in PerfectHit MasterRoad NormalHit NormalHitSeal; do
        cp "$work/$language/level-$type-start-tips.png" "$dir/goal-$type-start-tips-$language.png"
        cp "$work/$language/level-$type-playing.png" "$dir/goal-$type-table-$language.png"
    done
    cp "$work/$language/level-aim-tutorial-1-tap.png" "$dir/goal-tutorial-banner-$language.png"
    cp "$work/$language/level-failure-pop.png" "$dir/goal-failure-reason-$language.png"
    ls "$dir"/goal-*-"$language".png
done
