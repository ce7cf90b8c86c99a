#!/usr/bin/env bash
# The CI passes after ./test.sh: the include layers, the logic tests under ASan+UBSan, the
# game-server client's tests under ThreadSanitizer, each fuzz harness for a fixed time, the logic
# alone built without the game, the format check and the installed game. Every pass runs, whatever the ones before it found, and the script fails if any
# did. CI_SKIP_EXTRA=1 skips them all (a developer's quick run).
#
# The sanitizer builds are at -O1 -g1: they build about twice as fast as at -O2 -g, with the same
# checks, file and line in every report, and assertions on as in Release. The ASan+UBSan build
# is clang's, with the fuzz harnesses in it, so the libraries they share are built once.
set -uo pipefail
cd "$(dirname "$0")/.."
[ -n "${CI_SKIP_EXTRA:-}" ] && exit 0

jobs="$(nproc)"
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
sanitizer_build=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DBANKED_BENCH=OFF)
export FUZZ_BUILD=build-asan

# The logic test binaries: physics, core, levels, the engine's events, state machine, messages,
# pools, helpers, widgets and data, the game manager, the protocol codec, the table view, the
# pops' handler sessions.
asan_targets=(physics_tests physics_fixed_tests physics_table_tests core_model_tests core_native_tests
  core_pool_tests levels_tests engine_core_tests engine_fsm_tests engine_messages_tests engine_scene_tests
  engine_kit_tests engine_ui_tests app_states_tests engine_data_tests net_unit_tests table_scene_helper_tests
  table_view_tests progression_unreadable_saves_tests ui_pops_tests)

layers() {
  echo "== include layers"
  ./scripts/check-layers.sh
}

asan() {
  echo "== ASan+UBSan: build"
  CC=clang CXX=clang++ cmake -S . -B build-asan "${generator[@]}" "${sanitizer_build[@]}" \
    -DBANKED_SANITIZE=ON -DBANKED_FUZZ=ON >/dev/null
  local available targets=()
  available=$(cmake --build build-asan --target help | awk -F: '{print $1}')
  for t in "${asan_targets[@]}"; do grep -qx "$t" <<<"$available" && targets+=("$t"); done
  cmake --build build-asan -j "$jobs" --target pool_1_0 "${targets[@]}"
  echo "== ASan+UBSan: logic tests"
  # The sanitizer runtime intercepts dlopen, so the library is found by path, not run path.
  (cd build-asan && LD_LIBRARY_PATH="$PWD/physics${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs" -L 'unit|physics' -LE 'slow')
}

# The game-server client under ThreadSanitizer: its unit tests and the tests against a real
# server (netprobe included), where the I/O threads meet the main thread.
tsan() {
  echo "== ThreadSanitizer: build"
  cmake -S . -B build-tsan "${generator[@]}" "${sanitizer_build[@]}" -DBANKED_TSAN=ON >/dev/null
  cmake --build build-tsan -j "$jobs" --target net_unit_tests net_peer_tests netprobe
  echo "== ThreadSanitizer: client tests"
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --output-on-failure -j "$jobs" -L 'unit|net')
}

fuzz() {
  echo "== fuzzers"
  ./scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
}

# The logic alone, configured without the game (BANKED_GAME=OFF): nothing of it may need SDL
# or a game folder.
logic() {
  echo "== logic without the game: build"
  cmake -S . -B build-logic "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBANKED_GAME=OFF \
    -DBANKED_BENCH=OFF >/dev/null
  cmake --build build-logic -j "$jobs"
  echo "== logic without the game: tests"
  (cd build-logic && ctest --output-on-failure -j "$jobs" -LE slow)
}

format() {
  echo "== format"
  ./scripts/format.sh --check
}

# The game installed from ./test.sh's build, moved, started; its package checked.
installed() {
  ./scripts/check-install.sh
}

failed=()
for pass in layers asan tsan fuzz logic format installed; do
  # Each pass in a subshell of its own, so its first failing step ends it and only it.
  (set -e; "$pass")
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "!! the $pass pass failed (exit $status)"
    failed+=("$pass")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed passes: ${failed[*]}"
  exit 1
fi
