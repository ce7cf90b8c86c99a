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
# Unity builds: a target's files are compiled eight at a time as one translation unit, so what
# they share is parsed and instantiated once per eight files instead of once per file; a library
# builds in about half the CPU time. The files of one target must then not define the same
# file-local name. The log tag every file calls kTag is the exception the build makes room for:
# in a unity build each file's kTag gets a name of its own. The few files that share another
# name with a file beside them are listed below and compiled alone; a new clash shows as a
# "redefinition" in a Unity/unity_N_cxx.cxx file: rename the local name, or list the file.
#
# BANKED_PRECOMPILED_HEADERS=OFF builds without precompiled headers, BANKED_UNITY_BUILD=OFF
# without unity builds. Both default to OFF under a compiler launcher such as ccache, which
# already makes rebuilds cheap: it cannot cache a compile that loads a precompiled header, and a
# unity file is compiled again whenever one of its eight files changes.

set(BANKED_TEST_PROGRAM_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)

set(BANKED_PRECOMPILED_STANDARD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <ostream> <random>
  <set> <span> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>)
set(BANKED_PRECOMPILED_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# The files compiled alone in a unity build, each for the file-local name it shares with a file
# of its target.
set(BANKED_UNITY_ALONE
  engine/camera/Collider.cpp                    # Registry(), as the virtual cameras' registry
  engine/resources/Resources.cpp                # makes nlohmann's serializer of an optional JSON
                                                # value before JsonMapping.h's own is seen
  net/VeskClient.cpp                            # gRegistered and gOwned, as NetManager.cpp
  levels/play/mode/guide/Guide_RoundReset.cpp   # kResetButton, as another guide step
  scenes/gallery/GalleryScene.cpp               # ui, a namespace beside banked::ui
  tools/artgen/Table.cpp tools/artgen/Ui.cpp    # kPi, as the other drawings
  tests/app/start/MissingPiecesStartTest.cpp    # kMenuReached
  tests/core/pool/PoolPreviewScriptedTest.cpp   # CheckCase
  tests/engine/core/RoutineTest.cpp             # kFrame
  tests/engine/core/TransformTest.cpp           # ExpectNear
  tests/engine/render/LayerCacheTest.cpp        # kBack
  tests/levels/LevelSolverTest.cpp              # Target
  tests/net/HandshakeTest.cpp                   # Bytes
  tests/net/MessageTest.cpp                     # B
  tests/net/HostileServerTest.cpp               # Nested
  match/bot/SimpleBot.cpp                       # kPlaceColumns, kPlaceRows, Search, as the strength bot
  tests/app/game/PVPMatchTest.cpp               # Mode()
  tests/match/FrameTest.cpp                     # Rack(), kHead, kR
  tests/match/StrengthBotTest.cpp)              # Rack()

# Every file's kTag renamed apart: before each file of a unity source, kTag stands for kTag_
# followed by the file's unique id, and after it for nothing again.
set(BANKED_UNITY_BEFORE_FILE [=[
#define BANKED_UNITY_PASTE(a, b) a##_##b
#define BANKED_UNITY_NAME(a, b) BANKED_UNITY_PASTE(a, b)
#define kTag BANKED_UNITY_NAME(kTag, BANKED_UNITY_FILE_ID)]=])
set(BANKED_UNITY_AFTER_FILE "#undef kTag")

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
# built as it stands (not compiled, under physics/, with compile options of its own, or with a
# symbol visibility of its own, which a shared precompiled header cannot match).
function(banked_target_kind target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  get_property(directory_options DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY COMPILE_OPTIONS)
  if(NOT options)
    set(options "")
  endif()
  set(physics_dir "${CMAKE_SOURCE_DIR}/physics")
  cmake_path(IS_PREFIX physics_dir "${source_dir}" NORMALIZE under_physics)
  if(under_physics OR NOT options STREQUAL directory_options OR NOT pic OR visibility)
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

  option(BANKED_UNITY_BUILD "Compile each target's files eight at a time" ${default})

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
    if(kind AND BANKED_UNITY_BUILD)
      banked_unity_build(${target})
    endif()
  endforeach()
endfunction()

function(banked_unity_build target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE 8
    UNITY_BUILD_UNIQUE_ID BANKED_UNITY_FILE_ID
    UNITY_BUILD_CODE_BEFORE_INCLUDE "${BANKED_UNITY_BEFORE_FILE}"
    UNITY_BUILD_CODE_AFTER_INCLUDE "${BANKED_UNITY_AFTER_FILE}")
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    if(relative IN_LIST BANKED_UNITY_ALONE)
      set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
