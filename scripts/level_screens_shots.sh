#!/usr/bin/env bash
# Photographs the level screen's interface offscreen, in English and in Chinese, into
# docs/level-screens/ from the input scripts in docs/level-screens/scripts/.
# Usage: scripts/level_screens_shots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
banked="$build/app/banked"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=docs/level-screens

shot() {  # script picture frames
    mkdir -p "$work/$1"
    "$banked" --scene level-screens --offscreen --frames "$3" --data-dir "$work/$1" \
        --input "$dir/scripts/$1.txt" --screenshot "$dir/$2.png" > /dev/null 2>&1
    echo "$dir/$2.png"
}

for language in en zh; do
    for type in 1 2 3 4; do shot "tips$type-$language" "start-tips-type$type-$language" 75; done
    shot "hud-$language" "hud-$language" 400
    shot "fly-$language" "fly-effect-$language" 298
    shot "popS-$language" "settings-$language" 275
    shot "popW-$language" "success-$language" 290
    shot "popF-$language" "failure-$language" 290
    shot "popR-$language" "confirm-restart-$language" 275
    shot "popX-$language" "confirm-leave-$language" 275
    shot "burst-$language" "chip-burst-and-badge-$language" 280
    shot "label-$language" "floating-label-$language" 280
done
