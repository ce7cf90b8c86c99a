# banked_tune_build()
# What keeps a cold build cheap, set on every target once all folders are added, so no folder's
# CMakeLists has to repeat it. Call it once, at the end of the top CMakeLists.
#
# Test programs are compiled at -Og (outside Debug builds): optimised for debugging, about -O1.
# Their own code is the cases, run once each; the code they test is in the libraries, which keep
# the build type's optimisation. At -O3 the test files were half of a Release build's compile
# time; -Og builds them in about 40 % less, with the same run times.
#
# Precompiled headers: the standard library's big headers and nlohmann/json everywhere, with
# GoogleTest and gMock in the test programs, are parsed once per build instead of once per
# translation unit (about a second each). A precompiled header is only loaded by a compile with
# the same code-generation flags, so there is one per kind of target (libraries are built -fPIC,
# programs -fPIE, test programs add GoogleTest's definitions and their -Og), each built by a
# small host target and reused by every target of that kind. Targets with compile options of
# their own (the physics library's tuned flags, the fuzz harnesses) and everything under physics/
# (which needs nothing but the standard library) build without one. The project's own headers
# stay out, so editing one still rebuilds only the files that include it. -Winvalid-pch reports
# any compile that could not load its header.
#
# BANKED_PRECOMPILED_HEADERS=OFF builds without them. It defaults to OFF under a compiler
# launcher such as ccache, which cannot cache a compile that loads a precompiled header and
# already makes rebuilds cheap.

set(BANKED_TEST_PROGRAM_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)

set(BANKED_PRECOMPILED_STANDARD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <ostream> <random>
  <set> <span> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>)
set(BANKED_PRECOMPILED_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Every target defined in `dir` and the folders below it.
function(banked_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    banked_targets_below("${subdirectory}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What kind of target `target` is: library, program or test_program, or "" for one that is
# built as it stands (not compiled, under physics/, or with compile options of its own).
function(banked_target_kind target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_property(directory_options DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY COMPILE_OPTIONS)
  if(NOT options)
    set(options "")
  endif()
  set(physics_dir "${CMAKE_SOURCE_DIR}/physics")
  cmake_path(IS_PREFIX physics_dir "${source_dir}" NORMALIZE under_physics)
  if(under_physics OR NOT options STREQUAL directory_options OR NOT pic)
    return()
  endif()
  if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
    set(${out} library PARENT_SCOPE)
  elseif(type STREQUAL "EXECUTABLE" AND links MATCHES "GTest::")
    set(${out} test_program PARENT_SCOPE)
  elseif(type STREQUAL "EXECUTABLE")
    set(${out} program PARENT_SCOPE)
  endif()
endfunction()

# The targets that build each kind's precompiled header: banked_precompiled_<kind>.
function(banked_add_precompiled_header_hosts)
  set(dir "${CMAKE_BINARY_DIR}/precompiled")
  file(CONFIGURE OUTPUT "${dir}/library.cpp" CONTENT "// The libraries' precompiled header is built with this file.\n")
  file(CONFIGURE OUTPUT "${dir}/program.cpp" CONTENT "int main() { return 0; }\n")
  find_package(nlohmann_json 3.11 REQUIRED)

  add_library(banked_precompiled_library STATIC EXCLUDE_FROM_ALL "${dir}/library.cpp")
  add_executable(banked_precompiled_program EXCLUDE_FROM_ALL "${dir}/program.cpp")
  set(kinds library program)
  if(TARGET GTest::gtest)
    add_executable(banked_precompiled_test_program EXCLUDE_FROM_ALL "${dir}/program.cpp")
    list(APPEND kinds test_program)
  endif()
  foreach(kind IN LISTS kinds)
    set(host banked_precompiled_${kind})
    target_link_libraries(${host} PRIVATE nlohmann_json::nlohmann_json)
    target_precompile_headers(${host} PRIVATE ${BANKED_PRECOMPILED_STANDARD_HEADERS})
    target_compile_options(${host} PRIVATE -Winvalid-pch)
  endforeach()
  if(TARGET banked_precompiled_test_program)
    target_link_libraries(banked_precompiled_test_program PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(banked_precompiled_test_program PRIVATE ${BANKED_PRECOMPILED_TEST_HEADERS})
    target_compile_options(banked_precompiled_test_program PRIVATE ${BANKED_TEST_PROGRAM_OPTIONS})
  endif()
endfunction()

function(banked_tune_build)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(default OFF)
  else()
    set(default ON)
  endif()
  option(BANKED_PRECOMPILED_HEADERS "Precompile the heavy standard, JSON and test headers" ${default})
  set(precompiled OFF)
  if(BANKED_PRECOMPILED_HEADERS AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    set(precompiled ON)
  endif()

  banked_targets_below("${CMAKE_SOURCE_DIR}" targets)
  if(precompiled)
    banked_add_precompiled_header_hosts()
  endif()
  foreach(target IN LISTS targets)
    banked_target_kind(${target} kind)
    if(kind STREQUAL "test_program")
      target_compile_options(${target} PRIVATE ${BANKED_TEST_PROGRAM_OPTIONS})
    endif()
    if(kind AND precompiled)
      target_precompile_headers(${target} REUSE_FROM banked_precompiled_${kind})
      target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
  endforeach()
endfunction()
