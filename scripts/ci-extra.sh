#!/usr/bin/env bash
# The slower CI passes: the logic tests under ASan+UBSan, then each fuzz harness for a
# fixed time. Skipped when CI_SKIP_EXTRA is set (a developer's quick run).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${CI_SKIP_EXTRA:-}" ] && exit 0
jobs="$(nproc)"
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)

echo "== unit tests under ASan+UBSan"
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBANKED_SANITIZE=ON -DBANKED_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" -L 'unit|physics' -LE 'slow')

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzers"
  ./scripts/fuzz.sh 60
fi
