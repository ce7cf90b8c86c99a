# The real executable end to end, offscreen with scripted input, on a fresh data folder:
#   1. a fresh start reaches the main menu showing level 1 with five lives;
#   2. the settings pop switches music and vibration off, sharing play statistics on, and picks Chinese;
#   3. after a restart the choices are still saved and the language is back before any screen.
# Run with -DBANKED=<banked> -DSCRIPTS=<scripts folder> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

function(run_banked log frames)
  execute_process(COMMAND "${BANKED}" --offscreen --frames ${frames} --data-dir "${WORK}/data" ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "banked ${ARGN} failed (${status}):\n${err}")
  endif()
  set(${log} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_in text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${what}\" in:\n${text}")
  endif()
endfunction()

run_banked(first 240 --screenshot "${WORK}/first.png")
expect_in("${first}" "GameState: GameStateNone -> GameStateLoading")
expect_in("${first}" "GameState: GameStateLoading -> GameStateMain")
expect_in("${first}" "GameMain: main menu: level 1, lives 5, chips 1000")

run_banked(settings 360 --input "${SCRIPTS}/settings.txt")
file(READ "${WORK}/data/SettingInfo.bin" saved)
foreach(part IN ITEMS "\"musicOn\":false" "\"soundOn\":true" "\"vibrateOn\":false" "\"language\":\"zh-CN\"" "\"shareStatistics\":true")
  expect_in("${saved}" "${part}")
endforeach()

run_banked(again 280 --input "${SCRIPTS}/open-settings.txt" --screenshot "${WORK}/again.png")
expect_in("${again}" "SettingsMgr: language zh-CN (the player's choice)")
expect_in("${again}" "GameMain: main menu: level 1, lives 5, chips 1000")
file(READ "${WORK}/data/SettingInfo.bin" kept)
if(NOT kept STREQUAL saved)
  message(FATAL_ERROR "the settings changed over the restart:\n${saved}\n${kept}")
endif()
