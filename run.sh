#!/usr/bin/env bash
# Installs what the game needs (nothing of the tests), builds it (Release) and starts it;
# arguments go to the game (./run.sh --offscreen --frames 60, say).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh game
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBANKED_TESTS=OFF -DBANKED_BENCH=OFF >/dev/null
cmake --build build --target banked -j "$(nproc)"
exec ./build/app/banked "$@"
