#!/usr/bin/env bash
# Installs what is missing (the tests' packages and peers too), builds everything and runs every
# test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh dev
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBANKED_TESTS=ON -DBANKED_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)"
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
