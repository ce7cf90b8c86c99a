#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang under ASan+UBSan and runs each for SECONDS.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBANKED_FUZZ=ON -DBANKED_SANITIZE=ON -DBANKED_BENCH=OFF >/dev/null
targets=$(cmake --build build-fuzz --target help | grep -oE '^fuzz_[A-Za-z0-9_]+' | sort -u || true)
[ -n "$targets" ] || { echo "fuzz: no harnesses"; exit 0; }
cmake --build build-fuzz -j "$(nproc)" --target $targets
for t in $targets; do
  corpus="build-fuzz/corpus/$t"; mkdir -p "$corpus"
  echo "fuzz: $t for ${seconds}s"
  "build-fuzz/fuzzers/$t" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done
