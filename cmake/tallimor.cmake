# Target helpers shared by every folder. Each subsystem folder holds one static
# library made of the .cpp files beside its CMakeLists.txt; each test folder one
# GoogleTest executable; each bench folder one Google Benchmark program per file.

function(tl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The files of a library or a test program share most of what they include, and
# each sanitizer build of a file pays again for parsing and instrumenting it: with
# TL_UNITY they compile a few files to a unit (the release presets still compile
# each file on its own). Batches stay small enough that two cores still share the
# work of a folder.
set(TL_UNITY_BATCH 8 CACHE STRING "Files to a unit in the unity builds of the test programs")

# tools/unity_groups.py puts files that declare the same file-level name in
# different units, so files need no renaming for it; after an edit that adds such
# a name, configuring again regroups them.
if(TL_UNITY)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()

function(tl_unity target)
  if(NOT TL_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py
                          --batch ${TL_UNITY_BATCH} ${srcs}
                  OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line ${groups})
    string(REPLACE " " ";" pair "${line}")
    list(GET pair 0 group)
    list(GET pair 1 src)
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Libraries outside the listed source folders compile at -O0: in a checking build
# whose tests link more than the code they check, the rest costs less to compile
# unoptimised. The GCC preset lists the engines whose tests it runs; with
# TL_TEST_ENGINES_ONLY those are all it builds, so there the list changes nothing
# until a library outside those folders joins their links (it compiles at -O0).
set(TL_OPTIMISED_FOLDERS "" CACHE STRING
    "Source folders whose libraries keep the build type's optimisation; the others compile at -O0 (empty: all keep it)")
function(tl_library_optimisation name)
  if(NOT TL_OPTIMISED_FOLDERS)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(kept ${TL_OPTIMISED_FOLDERS})
    if(folder STREQUAL kept OR folder MATCHES "^${kept}/")
      return()
    endif()
  endforeach()
  target_compile_options(${name} PRIVATE -O0)
  set_property(TARGET ${name} PROPERTY TL_UNOPTIMISED ON)
endfunction()

# The standard headers nearly every file includes (directly or through the
# handheld's own headers) take about a second of each file's compile time. The
# libraries share one precompiled header of them, built with their options: a
# header of its own per library cost about 3 s of compile time each.
set(TL_LIB_PCH_HEADERS <memory> <string> <vector> <ostream> <functional> <algorithm> <cstdint>
    <cstring>)
if(TL_PCH)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/lib_pch.cpp CONTENT "")
  add_library(tl_lib_pch OBJECT ${PROJECT_BINARY_DIR}/lib_pch.cpp)
  target_compile_options(tl_lib_pch PRIVATE ${TL_FUZZ_COVERAGE} ${TL_SECTIONS})
  tl_warnings(tl_lib_pch)
  target_precompile_headers(tl_lib_pch PRIVATE ${TL_LIB_PCH_HEADERS})
  if(TL_OPTIMISED_FOLDERS)
    # A precompiled header serves only code of the same optimisation.
    add_library(tl_lib_pch_unoptimised OBJECT ${PROJECT_BINARY_DIR}/lib_pch.cpp)
    target_compile_options(tl_lib_pch_unoptimised PRIVATE ${TL_FUZZ_COVERAGE} ${TL_SECTIONS} -O0)
    tl_warnings(tl_lib_pch_unoptimised)
    target_precompile_headers(tl_lib_pch_unoptimised PRIVATE ${TL_LIB_PCH_HEADERS})
  endif()
endif()

# tl_library(<name> [RECURSE] [DEPS lib...] [SYSTEM_DEPS lib...])
# RECURSE takes the .cpp files of the subfolders too, for a subsystem laid out
# in topic folders that still make one library.
function(tl_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    # A folder whose sources have not landed yet (or that holds headers only).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  tl_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  target_compile_options(${name} PRIVATE ${TL_FUZZ_COVERAGE} ${TL_SECTIONS})
  tl_warnings(${name})
  tl_library_optimisation(${name})
  if(TL_PCH)
    # After the folder's own lines, which may ask for Qt's headers (tl_qt_pch).
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tl_library_pch [[${name}]])")
  endif()
endfunction()

function(tl_library_pch name)
  get_target_property(qt ${name} TL_QT_PCH)
  get_target_property(unoptimised ${name} TL_UNOPTIMISED)
  if(qt)
    target_precompile_headers(${name} PRIVATE ${TL_LIB_PCH_HEADERS} ${TL_QT_PCH_HEADERS})
  elseif(unoptimised)
    target_precompile_headers(${name} REUSE_FROM tl_lib_pch_unoptimised)
  else()
    target_precompile_headers(${name} REUSE_FROM tl_lib_pch)
  endif()
endfunction()

# Test code (the test programs and their helpers, the benchmarks, the fuzz
# targets' own code and the seed writer) is built without the undefined-behaviour
# checks, which cost about a quarter of its compile time and check only the test
# code's own arithmetic: the libraries under test keep them. The address checks
# stay, so a library that overruns a buffer of a test is caught. In the sanitizer
# build it has no debug information either, which took another tenth to a third:
# CI never reads it, a failed assertion names its file and line itself, and a
# sanitizer report still has the libraries' lines and the test code's function
# names. -DTL_TEST_DEBUG_INFO=ON puts it back for a debugger.
option(TL_TEST_DEBUG_INFO "Debug information in the test code of the sanitizer build" OFF)
function(tl_test_code_options target)
  if(TL_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    if(NOT TL_TEST_DEBUG_INFO)
      target_compile_options(${target} PRIVATE -g0)
    endif()
  endif()
  # GCC takes GoogleTest's assertions after a bare `if` for a dangling else;
  # their expansion already keeps an `else` with the `if` it follows.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-dangling-else)
    # The GCC sanitizer build optimises the libraries it checks; optimising the
    # tests' own tables and assertion expansions took most of its test compile
    # time for no gain.
    if(TL_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
      target_compile_options(${target} PRIVATE -O0)
    endif()
  endif()
endfunction()

# GoogleTest's headers are most of a small test file's compile time: every test
# program takes them from one precompiled header, tl_test_pch (tests/). Clang
# takes a precompiled header only into code of the same model, so test code is
# compiled position-independent, as the programs that link Qt must be anyway.
set(TL_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <functional> <memory>
    <ostream> <algorithm> <cstdint> <cstring>)

# tl_test_build_options(<target> [QT]): QT gives a test program on Qt a header of
# its own with Qt's headers too (see tl_qt_pch).
function(tl_test_build_options target)
  tl_test_code_options(${target})
  if(TL_PCH)
    target_compile_options(${target} PRIVATE -fPIC)
    if("QT" IN_LIST ARGN)
      target_precompile_headers(${target} PRIVATE ${TL_TEST_PCH_HEADERS} ${TL_QT_PCH_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM tl_test_pch)
    endif()
  endif()
endfunction()

# Qt's headers cost most of the compile time of a file that includes them (about
# three of four seconds): a target made of such files parses them once. The release
# build has no precompiled headers, so every file still compiles on its own there.
set(TL_QT_PCH_HEADERS <QtWidgets/QApplication> <QtWidgets/QWidget> <QtGui/QImage> <QtGui/QPainter>
    <QtGui/QMouseEvent> <QtGui/QKeyEvent> <QtCore/QString> <QtCore/QTimer>)

function(tl_qt_pch target)
  if(TL_PCH AND TARGET ${target})
    set_property(TARGET ${target} PROPERTY TL_QT_PCH ON)
  endif()
endfunction()

# tl_tests(<name> DEPS lib... [SHARDS n] [COST seconds] [QT]): one test executable from the
# .cpp files of the folder, registered as one ctest entry (or n shards of it). COST, the
# seconds an entry takes, lets ctest start the long ones first when it has no timings of
# its own yet (a fresh clone), so that two cores do not end on one long entry. Every test case runs
# inside that one process: a sanitizer binary costs more to start than most of its
# cases take, so a process per case would spend the run starting processes. A
# failing case is still named in the output; run one case with
# `build/dev/tests/<folder>/<name> --gtest_filter=Suite.Case`.
function(tl_tests name)
  cmake_parse_arguments(ARG "QT" "SHARDS;COST" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tl_test_support GTest::gtest GTest::gmock tl_test_main)
  tl_unity(${name})
  tl_warnings(${name})
  if(ARG_QT)
    tl_test_build_options(${name} QT)
  else()
    tl_test_build_options(${name})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  set(cost "")
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS unit ${cost})
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}.${i} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}.${i} PROPERTIES LABELS unit ${cost} ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
  endif()
endfunction()

# tl_benchmarks(DEPS lib...): every .cpp file of the folder is a benchmark file,
# compiled as the object library bench_<file> (a folder gives one its own
# definitions, sources or libraries by that name). The files of an area (the first
# folder under bench/) make one program, tl_<area>_benchmarks, made in
# bench/CMakeLists.txt: a sanitizer program costs seconds to link, and
# --benchmark_filter still runs one benchmark of it.
function(tl_benchmarks)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/bench ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${folder}")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src ${srcs})
    get_filename_component(stem ${src} NAME_WE)
    add_library(bench_${stem} OBJECT ${src})
    target_link_libraries(bench_${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    tl_warnings(bench_${stem})
    tl_test_code_options(bench_${stem})
    if(TL_PCH)
      # Position-independent like the Qt benchmarks, to take the same header.
      target_compile_options(bench_${stem} PRIVATE -fPIC)
      target_precompile_headers(bench_${stem} REUSE_FROM tl_bench_pch)
    endif()
    set_property(GLOBAL APPEND PROPERTY TL_BENCH_AREA_${area} bench_${stem})
    set_property(GLOBAL APPEND PROPERTY TL_BENCH_AREAS ${area})
  endforeach()
endfunction()
