#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang under ASan+UBSan (CMakePresets.json's fuzz, the asan
# preset's build) and runs each for SECONDS, as many at a time as there are cores (each harness
# gets its SECONDS however many run beside it). The build folder is FUZZ_BUILD (build-fuzz unless
# set; CI gives it the ASan+UBSan pass's build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${FUZZ_BUILD:-build-fuzz}"
cmake --preset fuzz -B "$build" >/dev/null
targets=$(cmake --build "$build" --target help | grep -oE '^fuzz_[A-Za-z0-9_]+' | sort -u || true)
[ -n "$targets" ] || { echo "fuzz: no harnesses"; exit 0; }
cmake --build "$build" -j "$(nproc)" --target $targets

mkdir -p "$build/fuzz-logs"
failed=()
# Waits for the oldest running harness and reports it.
finish() {
  local t="$1" pid="$2"
  if wait "$pid"; then echo "fuzz: $t ran ${seconds}s"; else echo "fuzz: $t FAILED"; failed+=("$t"); fi
  tail -n 12 "$build/fuzz-logs/$t.log"
}
running=()
for t in $targets; do
  corpus="$build/corpus/$t"; mkdir -p "$corpus"
  echo "fuzz: $t for ${seconds}s"
  "$build/fuzzers/$t" -max_total_time="$seconds" -print_final_stats=1 "$corpus" >"$build/fuzz-logs/$t.log" 2>&1 &
  running+=("$t:$!")
  if [ ${#running[@]} -ge "$(nproc)" ]; then
    finish "${running[0]%%:*}" "${running[0]##*:}"
    running=("${running[@]:1}")
  fi
done
for entry in "${running[@]}"; do finish "${entry%%:*}" "${entry##*:}"; done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (logs in $build/fuzz-logs/)"
  exit 1
fi
