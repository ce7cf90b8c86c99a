#!/usr/bin/env bash
# The CI passes after ./test.sh: the include layers, the logic tests under ASan+UBSan, the
# game-server client's tests under ThreadSanitizer, each fuzz harness for a fixed time, the logic
# alone built without the game, the format check and the installed game. Every pass runs,
# whatever the ones before it found, and the script fails if any did. CI_SKIP_EXTRA=1 skips them
# all (a developer's quick run).
#
#   scripts/ci-extra.sh                builds what each pass needs as the pass comes, or takes
#                                      the builds a build-ahead made, then runs the passes
#   scripts/ci-extra.sh --build-ahead  only makes the passes' builds, one after the other, each
#                                      one's log and result in build-ahead/; .ci/run starts it at
#                                      the lowest priority beside ./test.sh (and tells the passes
#                                      its process id in BUILD_AHEAD_PID), so the builds take the
#                                      processor time the tests leave idle
#
# The sanitizer builds are CMakePresets.json's asan and tsan, at -O1 -g1: they build about twice
# as fast as at -O2 -g, with the same checks, file and line in every report, and assertions on
# as in Release. The ASan+UBSan build is clang's (which builds it about 1.7 times faster than
# GCC) with the fuzz harnesses in it, so the libraries they share are built once.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
[ -n "${CI_SKIP_EXTRA:-}" ] && exit 0

jobs="$(nproc)"
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
ahead=build-ahead
source="$PWD"
export FUZZ_BUILD=build-asan

# The logic test binaries: physics, core, levels, the engine's events, state machine, messages,
# pools, helpers, widgets and data, the game manager, the protocol codec, the table view, the
# pops' handler sessions; and the level screen's pops opened as a level ends, played without
# drawing (label "sanitized": seconds under the sanitizers), where a pop outliving its level
# calls into freed memory; the hint's search and the replay interrupted the same way, where a
# search's thread outliving its level would; and the game server's library fed hostile requests
# through its C face.
asan_targets=(physics_tests physics_fixed_tests physics_table_tests core_model_tests core_native_tests
  core_pool_tests levels_tests engine_core_tests engine_fsm_tests engine_messages_tests engine_scene_tests
  engine_kit_tests engine_ui_tests app_states_tests engine_data_tests net_unit_tests table_scene_helper_tests
  table_view_tests progression_unreadable_saves_tests ui_pops_tests level_pop_race_tests player_tools_race_tests
  match_capi_tests)
# The sanitizer passes build test binaries, not the programs: the tests of the programs stay out.
sanitizer_tests_exclude='slow|programs'

build_asan() {
  cmake --preset asan >/dev/null
  local available targets=()
  available=$(cmake --build build-asan --target help | awk -F: '{print $1}')
  for t in "${asan_targets[@]}"; do grep -qx "$t" <<<"$available" && targets+=("$t"); done
  mapfile -t -O "${#targets[@]}" targets < <(grep -oE '^fuzz_[A-Za-z0-9_]+$' <<<"$available" | sort -u)
  cmake --build build-asan -j "$jobs" --target pool_1_0 "${targets[@]}"
}

build_tsan() {
  cmake --preset tsan >/dev/null
  cmake --build build-tsan -j "$jobs" --target net_unit_tests net_peer_tests netprobe
}

build_logic() {
  cmake -S . -B build-logic "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBANKED_GAME=OFF \
    -DBANKED_TESTS=ON -DBANKED_BENCH=OFF >/dev/null
  cmake --build build-logic -j "$jobs"
}

builds=(asan tsan logic)

if [ "${1:-}" = "--build-ahead" ]; then
  rm -rf "$ahead" && mkdir -p "$ahead"
  for b in "${builds[@]}"; do
    start=$(date +%s)
    (set -e; "build_$b") >"$ahead/$b.log" 2>&1
    echo "$? $start $(date +%s)" >"$ahead/$b.tmp" && mv "$ahead/$b.tmp" "$ahead/$b.result"
  done
  exit 0
fi

# Makes build NAME now, or, when .ci/run started a build-ahead (BUILD_AHEAD_PID), waits for its
# build and shows how it went.
build() {
  local name="$1"
  echo "== $name: build"
  if [ -z "${BUILD_AHEAD_PID:-}" ]; then
    "build_$name"
    return
  fi
  while [ ! -e "$ahead/$name.result" ]; do
    if ! kill -0 "$BUILD_AHEAD_PID" 2>/dev/null && [ ! -e "$ahead/$name.result" ]; then
      echo "the build-ahead ended without building $name"
      return 1
    fi
    sleep 1
  done
  local status start end
  read -r status start end <"$ahead/$name.result"
  echo "built ahead in $((end - start)) s, ended $(($(date +%s) - end)) s ago (log: $ahead/$name.log)"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$ahead/$name.log"
    return "$status"
  fi
}

layers() {
  echo "== include layers"
  ./scripts/check-layers.sh
}

asan() {
  build asan
  echo "== asan: logic tests under ASan+UBSan"
  # The sanitizer runtime intercepts dlopen, so the library is found by path, not run path.
  (cd build-asan && LD_LIBRARY_PATH="$PWD/physics${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$source/tests/sanitizers/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs" -L 'unit|physics|sanitized' -LE "$sanitizer_tests_exclude")
}

# The game-server client under ThreadSanitizer: its unit tests and the tests against a real
# server (netprobe included), where the I/O threads meet the main thread.
tsan() {
  build tsan
  echo "== tsan: client tests under ThreadSanitizer"
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --output-on-failure -j "$jobs" -L 'unit|net' -LE "$sanitizer_tests_exclude")
}

fuzz() {
  echo "== fuzzers"
  ./scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
}

# The logic alone, configured without the game (BANKED_GAME=OFF): nothing of it may need SDL
# or a game folder.
logic() {
  build logic
  echo "== logic: tests without the game"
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
