# Runs levelcheck --report --json over two fixture levels and reads the JSON back: each level
# with its figures, the measures of its rounds and the checks it fails.
#   cmake -DLEVELCHECK=... -DRESOURCES=... -DOUT=... -P ReportJson.cmake
execute_process(COMMAND "${LEVELCHECK}" --resources "${RESOURCES}" --report --json "${OUT}"
                        course_kick_ok course_straight_short
                RESULT_VARIABLE status OUTPUT_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "a level that fails its checks must fail the report")
endif()
file(READ "${OUT}" json)
string(JSON grid GET "${json}" gridShots)
string(JSON count LENGTH "${json}" levels)
if(NOT grid EQUAL 126000 OR NOT count EQUAL 2)
  message(FATAL_ERROR "expected 2 levels on the grid of 126000 shots, read ${count} on ${grid}")
endif()
string(JSON id GET "${json}" levels 1 id)
string(JSON named GET "${json}" levels 1 namedKindShare)
string(JSON kind GET "${json}" levels 1 roundMeasures 0 kind)
string(JSON problems LENGTH "${json}" levels 1 problems)
string(JSON passing LENGTH "${json}" levels 0 problems)
string(JSON powers LENGTH "${json}" levels 0 powers)
string(JSON power GET "${json}" levels 0 powers 0)
if(NOT powers EQUAL 1 OR power LESS_EQUAL 0 OR power GREATER 1)
  message(FATAL_ERROR "one recorded shot's power as a share of full power expected, read ${powers}: ${power}")
endif()
if(NOT id STREQUAL "course_straight_short" OR named GREATER_EQUAL 0.6 OR NOT problems EQUAL 1 OR NOT passing EQUAL 0
   OR kind STREQUAL "")
  message(FATAL_ERROR "level ${id}: named share ${named}, recorded kind '${kind}', ${problems} problem(s); "
                      "the passing level has ${passing}")
endif()
