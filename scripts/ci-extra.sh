#!/usr/bin/env bash
# The slower CI passes after ./test.sh: the logic tests under ASan+UBSan, the game-server
# client's tests under ThreadSanitizer, each fuzz harness for a fixed time, then the logic alone,
# built without the game. Each pass is skipped when the run has already used too much of its
# budget (CI_STARTED is the epoch second .ci/run began), so CI stays well inside its hour on a
# 2-core machine. CI_SKIP_EXTRA=1 skips them all (a developer's quick run).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${CI_SKIP_EXTRA:-}" ] && exit 0

echo "== include layers"
./scripts/check-layers.sh
started="${CI_STARTED:-$(date +%s)}"
elapsed() { echo $(( $(date +%s) - started )); }
jobs="$(nproc)"
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)

# The logic test binaries: physics, core, levels, the engine's events, state machine, messages,
# pools, helpers, widgets and data, the game manager, the protocol codec, the table view, the
# pops' handler sessions; and the level screen's pops opened as a level ends, played without
# drawing (label "sanitized": seconds under the sanitizers), where a pop outliving its level
# calls into freed memory.
asan_targets=(physics_tests physics_fixed_tests physics_table_tests core_model_tests core_native_tests
  core_pool_tests levels_tests engine_core_tests engine_fsm_tests engine_messages_tests engine_scene_tests
  engine_kit_tests engine_ui_tests app_states_tests engine_data_tests net_unit_tests table_scene_helper_tests
  table_view_tests progression_unreadable_saves_tests ui_pops_tests level_pop_race_tests)

# The sanitizer pass costs about twice the CPU time of ./test.sh, so it runs only when ./test.sh
# was quick enough (a machine with cores to spare) for both to end well inside the hour.
if [ "$(elapsed)" -lt 900 ]; then
  echo "== logic tests under ASan+UBSan ($(elapsed)s into CI)"
  cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBANKED_SANITIZE=ON -DBANKED_BENCH=OFF >/dev/null
  available=$(cmake --build build-asan --target help | awk -F: '{print $1}')
  targets=()
  for t in "${asan_targets[@]}"; do grep -qx "$t" <<<"$available" && targets+=("$t"); done
  cmake --build build-asan -j "$jobs" --target pool_1_0 "${targets[@]}"
  # The sanitizer runtime intercepts dlopen, so the library is found by path, not run path.
  export LD_LIBRARY_PATH="$PWD/build-asan/physics${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs" -L 'unit|physics|sanitized' -LE 'slow')
else
  echo "== ASan+UBSan pass skipped: $(elapsed)s already used"
fi

# The game-server client under ThreadSanitizer: its unit tests and the tests against a real
# server (netprobe included), where the I/O threads meet the main thread. On 2 cores it takes
# about 3 minutes to build and 40 s to run; it runs while that still leaves the fuzz pass its
# place inside the hour.
if [ "$(elapsed)" -lt 2100 ]; then
  echo "== client tests under ThreadSanitizer ($(elapsed)s into CI)"
  cmake -S . -B build-tsan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBANKED_TSAN=ON -DBANKED_BENCH=OFF >/dev/null
  cmake --build build-tsan -j "$jobs" --target net_unit_tests net_peer_tests netprobe
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --output-on-failure -j "$jobs" -L 'unit|net')
else
  echo "== ThreadSanitizer pass skipped: $(elapsed)s already used"
fi

if [ "$(elapsed)" -lt 2700 ]; then
  echo "== fuzzers ($(elapsed)s into CI)"
  ./scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
else
  echo "== fuzz pass skipped: $(elapsed)s already used"
fi

# The logic alone, configured without the game (BANKED_GAME=OFF): nothing of it may need SDL
# or a game folder. On 2 cores about 2 minutes to build from cold, seconds to run.
if [ "$(elapsed)" -lt 3000 ]; then
  echo "== logic without the game ($(elapsed)s into CI)"
  cmake -S . -B build-logic "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBANKED_GAME=OFF \
    -DBANKED_BENCH=OFF >/dev/null
  cmake --build build-logic -j "$jobs"
  (cd build-logic && ctest --output-on-failure -j "$jobs" -LE slow)
else
  echo "== logic build skipped: $(elapsed)s already used"
fi

# Last, so an unformatted file does not hold back the passes above.
echo "== format"
./scripts/format.sh --check
./scripts/check-install.sh
