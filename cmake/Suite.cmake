# Common compile settings and helpers for every component of the suite.

# Suite code keeps its text as code page 932 bytes: quoted literals are
# converted at compile time. Survey rounding relies on exact IEEE double
# arithmetic, so no contraction into fused multiply-add and no fast-math.
set(QOR_COMPILE_OPTIONS
  -finput-charset=UTF-8 -fexec-charset=CP932
  -ffp-contract=off -fno-fast-math
  -Wall -Wextra -Wno-unused-parameter -Wno-multichar)
# clang has no code page 932 execution character set: a fuzz build with
# clang compiles the libraries a fuzz target links with UTF-8 literals
# (their texts differ there; the code paths under test do not).
if(QOR_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(REMOVE_ITEM QOR_COMPILE_OPTIONS -fexec-charset=CP932)
endif()

# Warnings are errors where asked (the CI build asks).
option(QOR_WERROR "Treat compiler warnings as errors" OFF)
if(QOR_WERROR)
  list(APPEND QOR_COMPILE_OPTIONS -Werror)
endif()

# Debug information: the default build keeps line tables only (-g1), which
# is enough for back traces and sanitizer reports and a fraction of the
# cost; -DQOR_FULL_DEBUG=ON (or a Debug build) gives full -g. Objects name
# their build folder as "." so that a cached object fits any clone.
# -DQOR_NO_DEBUG_INFO=ON (the CI build, which never runs a debugger) leaves
# it out altogether.
option(QOR_FULL_DEBUG "Full debug information in RelWithDebInfo builds" OFF)
option(QOR_NO_DEBUG_INFO "No debug information in RelWithDebInfo builds" OFF)
if(QOR_NO_DEBUG_INFO)
  set(debug_level -g0)
elseif(NOT QOR_FULL_DEBUG)
  set(debug_level -g1)
endif()
if(debug_level)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1${debug_level}\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
           "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# Links go through lld where it is installed (scripts/deps.sh installs it):
# it links the suite's many test executables in half the time of the GNU
# linker. -DQOR_LLD=OFF keeps the compiler's default linker.
find_program(QOR_LLD_PROGRAM ld.lld)
option(QOR_LLD "Link with lld when it is installed" ON)
if(QOR_LLD AND QOR_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()
add_compile_options(-fdebug-prefix-map=${CMAKE_BINARY_DIR}=.)

if(QOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The timeouts of tests that run the programs many times over (scripts
# around qorhost) are multiplied by this: instrumented programs start and
# run several times slower, the more so on a loaded machine.
set(QOR_TIMEOUT_FACTOR 1)
if(QOR_SANITIZE)
  set(QOR_TIMEOUT_FACTOR 3)
endif()

function(qor_settings target)
  target_compile_options(${target} PRIVATE ${QOR_COMPILE_OPTIONS})
endfunction()

# Precompiled headers. Every C++ target of the suite reuses one header
# compiled once by an owner target of its kind, with the kind's flags:
#   qor_pch_lib      libraries and object libraries (position independent):
#                    the standard headers of cmake/suite_pch.h
#   qor_pch_exe      programs and benchmarks: the same header
#   qor_test_pch     tests (at -Og): GoogleTest and cmake/test_pch.h
#   qor_qt_pch       Qt libraries and programs: cmake/qt_pch.h
#   qor_qt_test_pch  Qt tests (at -Og, QtTest): cmake/qt_test_pch.h
# ccache keys the objects that use one on a checksum of the header's inputs
# written beside the .gch, not on the .gch itself (which names the clone's
# paths), so the objects of one clone serve another. -DQOR_NO_PCH=ON builds
# without them.
option(QOR_NO_PCH "Build without the precompiled headers" OFF)
# clang refuses a precompiled header whose symbol visibility differs from
# the source's, and the libraries share one over both kinds: a clang fuzz
# build goes without.
if(QOR_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(QOR_NO_PCH ON)
endif()

function(qor_test_pch_owner)
  _qor_pch_owner(qor_test_pch test ${CMAKE_SOURCE_DIR}/cmake/test_pch.h)
endfunction()

# _qor_pch_owner(NAME KIND HEADER...): the owner target NAME of a precompiled
# header of HEADERs, compiled with the flags of KIND (lib, exe, test, qt,
# qt_test; the tests that use build paths reuse a second test owner that
# also declares qor_build_path, cmake/BuildPaths.cmake).
function(_qor_pch_owner name kind)
  if(TARGET ${name})
    return()
  endif()
  if(kind MATCHES "^(lib|qt)$")
    add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_owner.cpp)
  else()
    add_executable(${name} ${CMAKE_SOURCE_DIR}/cmake/pch_owner.cpp)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
  endif()
  set_property(TARGET ${name} PROPERTY QOR_KIND support)
  set(inputs ${ARGN})
  if(kind MATCHES "^qt")
    target_compile_options(${name} PRIVATE ${QOR_QT_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    set(options ${QOR_QT_COMPILE_OPTIONS})
  else()
    qor_settings(${name})
    set(options ${QOR_COMPILE_OPTIONS})
  endif()
  if(kind MATCHES "test$")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  if(kind STREQUAL "test")
    target_link_libraries(${name} PRIVATE GTest::gtest)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    foreach(h gtest/gtest.h gtest/gtest-matchers.h gtest/internal/gtest-port.h)
      foreach(dir ${GTEST_INCLUDE_DIRS} /usr/include /usr/local/include)
        if(EXISTS ${dir}/${h})
          list(APPEND inputs ${dir}/${h})
          break()
        endif()
      endforeach()
    endforeach()
  elseif(kind STREQUAL "qt_test")
    target_link_libraries(${name} PRIVATE Qt6::Test)
  endif()
  foreach(header ${ARGN})
    target_precompile_headers(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${header}>)
  endforeach()
  set(sum "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_BUILD_TYPE}")
  string(APPEND sum " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}} ${options}")
  string(APPEND sum " sanitize=${QOR_SANITIZE} fuzz=${QOR_FUZZERS}")
  if(NOT kind STREQUAL "test")
    string(APPEND sum " kind=${kind}")
  endif()
  if(kind MATCHES "^qt")
    string(APPEND sum " qt=${Qt6Core_VERSION} ${Qt6Widgets_VERSION}")
  endif()
  foreach(f ${inputs})
    file(SHA256 ${f} h)
    string(APPEND sum " ${h}")
  endforeach()
  string(SHA256 sum "${sum}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch.sum "${sum}\n")
endfunction()

# qor_without_pch(SOURCE...): the component's SOURCEs compile without the
# precompiled header (and outside unity batches). For a source whose inlined
# string copies meet GCC 12's false -Warray-bounds or -Wstringop-overflow
# warnings at -O2 (the error points into <bits/char_traits.h>): the header's
# "#pragma GCC diagnostic" regions that keep them quiet are lost in a
# precompiled header (cmake/suite_pch.h).
function(qor_without_pch)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# _qor_suite_target(TARGET OUT): whether TARGET is a library, object library
# or program of the suite's own (built with its settings, qor_settings), not
# a support or fuzz target.
function(_qor_suite_target t out)
  set(${out} OFF PARENT_SCOPE)
  get_target_property(type ${t} TYPE)
  get_target_property(kind ${t} QOR_KIND)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
     OR kind MATCHES "^(support|fuzzer)$")
    return()
  endif()
  get_target_property(options ${t} COMPILE_OPTIONS)
  if(options AND "-finput-charset=UTF-8" IN_LIST options)
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# qor_suite_pch(): run once after every component is added (and after
# qor_relocate_build_paths). Every library, object library, program and
# benchmark compiled with the suite's options, and every Qt target, reuses
# the precompiled header of its kind (the tests have theirs already). A
# target whose sources are forced to read qor_build_path's declaration goes
# without (the precompiled header must be the first thing a source reads).
function(qor_suite_pch)
  if(QOR_NO_PCH)
    return()
  endif()
  _qor_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    _qor_suite_target(${t} suite)
    if(NOT suite)
      continue()
    endif()
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(relocated ${t} QOR_BUILD_PATHS)
    if(reuse OR own OR relocated)
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    get_target_property(kind ${t} QOR_KIND)
    get_target_property(options ${t} COMPILE_OPTIONS)
    get_target_property(sources ${t} SOURCES)
    set(cxx OFF)
    foreach(src ${sources})
      if(src MATCHES "\\.(cpp|cc|cxx)$")
        set(cxx ON)
        break()
      endif()
    endforeach()
    if(NOT cxx)
      continue()
    endif()
    get_target_property(moc ${t} AUTOMOC)
    if(moc)
      if(kind STREQUAL "test")
        _qor_pch_owner(qor_qt_test_pch qt_test ${CMAKE_SOURCE_DIR}/cmake/qt_pch.h
                       ${CMAKE_SOURCE_DIR}/cmake/qt_test_pch.h)
        set(owner qor_qt_test_pch)
      else()
        _qor_pch_owner(qor_qt_pch qt ${CMAKE_SOURCE_DIR}/cmake/qt_pch.h)
        set(owner qor_qt_pch)
      endif()
    elseif(kind STREQUAL "test" OR "-Og" IN_LIST options)
      continue()
    elseif(type STREQUAL "EXECUTABLE")
      _qor_pch_owner(qor_pch_exe exe ${CMAKE_SOURCE_DIR}/cmake/suite_pch.h)
      set(owner qor_pch_exe)
    else()
      _qor_pch_owner(qor_pch_lib lib ${CMAKE_SOURCE_DIR}/cmake/suite_pch.h)
      set(owner qor_pch_lib)
    endif()
    set_property(TARGET ${t} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${owner})
    add_dependencies(${t} ${owner})
  endforeach()
endfunction()

# _qor_is_test_source(PATH OUT): whether the source PATH of a test target is
# a test (reads GoogleTest or holds a test case), not code under test or a
# fixture compiled into the test.
function(_qor_is_test_source path out)
  file(STRINGS ${path} hits REGEX "(gtest|gmock)/|(TEST|TEST_F|TEST_P)\\(" LIMIT_COUNT 1)
  if(hits)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# qor_test_pch_for_tests(): run once after every component is added. The
# precompiled header costs every source that reads it seconds (GCC makes
# the header's pending template instantiations again in each), so in the
# test targets only the sources that are tests read it: code under test and
# fixtures compiled into a test (no GoogleTest include and no TEST macro)
# go without it. Such a source that uses a relocated build path gets
# qor_build_path's declaration forced instead (cmake/BuildPaths.cmake).
function(qor_test_pch_for_tests)
  if(QOR_NO_PCH)
    return()
  endif()
  _qor_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(pch ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT pch MATCHES "^qor_test_pch")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    get_target_property(relocated ${t} QOR_BUILD_PATHS)
    foreach(src ${sources})
      if(NOT src MATCHES "\\.(cpp|cc|cxx)$" OR src MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${dir})
      if(NOT EXISTS ${path})
        continue()
      endif()
      _qor_is_test_source(${path} is_test)
      if(is_test)
        continue()
      endif()
      set_property(SOURCE ${path} TARGET_DIRECTORY ${t} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
      if(relocated)
        list(JOIN relocated "|" names)
        file(STRINGS ${path} uses REGEX "(^|[^A-Za-z0-9_])(${names})([^A-Za-z0-9_]|$)" LIMIT_COUNT 1)
        get_property(options SOURCE ${path} TARGET_DIRECTORY ${t} PROPERTY COMPILE_OPTIONS)
        if(uses AND NOT "${CMAKE_SOURCE_DIR}/cmake/build_paths.h" IN_LIST options)
          set_property(SOURCE ${path} TARGET_DIRECTORY ${t} APPEND PROPERTY COMPILE_OPTIONS
                       -include ${CMAKE_SOURCE_DIR}/cmake/build_paths.h)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# qor_unity(TARGET [BATCH N]): TARGET's sources compile in unity batches of
# up to N (16 unless told), each batch one object that reads the headers
# and makes the inline code they share once. Every library, object library
# and program of the suite batches its sources so; qor_unity(TARGET BATCH 1)
# keeps a target's sources apart. A static library keeps them apart where
# a program takes only some of its objects and a batch would bring the
# others along: one that calls hooks the program defines (MAIN, PGM_END),
# or defines defaults a program defines anew. The batches are made when the
# build is configured (again whenever one of the sources changes) by
# cmake/unity_groups.py, so that no batch changes a name lookup: sources
# whose file-local names meet share none, and using-directives stay inside
# their batch; a source that fits no batch compiles on its own. A batch
# includes its sources by their paths in this clone; ccache serves its
# object to another clone from the preprocessed text. -DQOR_UNITY=OFF
# compiles every source on its own.
option(QOR_UNITY "Compile the components that ask for it in unity batches" ON)
find_program(QOR_PYTHON3 python3)
function(qor_unity target)
  cmake_parse_arguments(A "" "BATCH" "" ${ARGN})
  if(NOT A_BATCH)
    set(A_BATCH 16)
  endif()
  set_property(TARGET ${target} PROPERTY QOR_UNITY_BATCH ${A_BATCH})
endfunction()

# qor_unity_batches(): run once after every component is added; makes the
# batches of the targets that asked for them. The GoogleTest executables
# ask for them all (qor_test): there the sources that are tests share
# batches (code under test and fixtures compiled into a test compile on
# their own), and a batch compiles with -Wsubobject-linkage quiet, since a
# test's class derived from its file's fixture in an anonymous namespace is
# no class of a header in a batch, which is what that warning is about.
function(qor_unity_batches)
  if(NOT QOR_UNITY OR NOT QOR_PYTHON3)
    return()
  endif()
  _qor_collect_targets(${CMAKE_SOURCE_DIR} targets)
  # One line per target for cmake/unity_groups.py, which makes every
  # target's batches in one run.
  set(list)
  set(all_files)
  foreach(t ${targets})
    _qor_suite_target(${t} suite)
    if(NOT suite)
      continue()
    endif()
    get_target_property(batch ${t} QOR_UNITY_BATCH)
    if(NOT batch)
      set(batch 16)
    elseif(batch LESS 2)
      continue()
    endif()
    get_target_property(kind ${t} QOR_KIND)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(files)
    foreach(src ${sources})
      if(src MATCHES "\\.(cpp|cc|cxx)$" AND NOT src MATCHES "^\\$<")
        get_filename_component(path ${src} ABSOLUTE BASE_DIR ${dir})
        get_property(no_pch SOURCE ${path} TARGET_DIRECTORY ${t} PROPERTY SKIP_PRECOMPILE_HEADERS)
        if(no_pch)
          continue()
        endif()
        if(kind STREQUAL "test")
          _qor_is_test_source(${path} is_test)
          if(NOT is_test)
            continue()
          endif()
        endif()
        list(APPEND files ${path})
      endif()
    endforeach()
    list(LENGTH files count)
    if(count LESS 2)
      continue()
    endif()
    set(quiet 0)
    if(kind STREQUAL "test")
      set(quiet 1)
      set_property(TARGET ${t} PROPERTY UNITY_BUILD_CODE_BEFORE_INCLUDE
                   "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"")
    endif()
    list(JOIN files "|" joined)
    string(APPEND list "${t}|${batch}|${quiet}|${joined}\n")
    list(APPEND all_files ${files})
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
  set(in ${CMAKE_BINARY_DIR}/qor_unity_targets.txt)
  set(out ${CMAKE_BINARY_DIR}/qor_unity_groups.txt)
  file(WRITE ${in} "${list}")
  execute_process(COMMAND ${QOR_PYTHON3} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py ${in} ${out}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake/unity_groups.py failed")
  endif()
  file(STRINGS ${out} groups)
  set(previous)
  foreach(group IN LISTS groups)
    string(REPLACE "|" ";" members "${group}")
    list(POP_FRONT members t)
    if(NOT t STREQUAL previous)
      set(i 0)
      set(previous ${t})
    endif()
    set_source_files_properties(${members} TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP ${t}_${i})
    math(EXPR i "${i} + 1")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${all_files} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py)
endfunction()

# qor_library(NAME [SHARED|STATIC] SOURCES ... [INCLUDE dir] [LIBS ...])
function(qor_library name)
  cmake_parse_arguments(A "SHARED;STATIC;INTERFACE" "" "SOURCES;INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  qor_settings(${name})
  if(A_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_INCLUDE})
  endif()
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
  if(A_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LIBS})
  endif()
endfunction()

# qor_program(NAME SOURCES ... [LIBS ...]) : an executable of the suite.
function(qor_program name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  qor_settings(${name})
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
endfunction()

# Test code is compiled at -Og: the code under test keeps its own flags in
# its libraries, the tests' own objects (mostly expanded assertion macros)
# build in a third of the time, and the flow warnings that optimisation
# raises falsely on inlined string copies stay quiet.
function(qor_test_settings target)
  qor_settings(${target})
  target_compile_options(${target} PRIVATE -Og)
  if(NOT QOR_NO_PCH)
    qor_test_pch_owner()
    target_precompile_headers(${target} REUSE_FROM qor_test_pch)
  endif()
endfunction()

# qor_test(NAME SOURCES ... [LIBS ...] [SHARDS N] [XVFB WxH CASES ...]) : a GoogleTest executable
# run by ctest. SHARDS splits an executable of long cases into N ctest tests
# (NAME.0 .. NAME.N-1, GoogleTest's shards), which run side by side.
#
# With XVFB WxH the cases run on a virtual display of that size (xvfb-run,
# as the tests that drive windows with xdotool): one ctest test NAME.CASE
# per GoogleTest filter of CASES, each with its 15 seconds, pictures kept
# in build/test-output/NAME (QOR_TEST_OUTPUT).
function(qor_test name)
  cmake_parse_arguments(A "" "SHARDS;XVFB" "SOURCES;LIBS;CASES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_property(TARGET ${name} PROPERTY QOR_KIND test)
  qor_test_settings(${name})
  qor_unity(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "QOR_BIN=${CMAKE_BINARY_DIR}/bin;QOR_SOURCE=${CMAKE_SOURCE_DIR}")
  if(QOR_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
  endif()
  if(A_XVFB)
    foreach(case ${A_CASES})
      add_test(NAME ${name}.${case}
        COMMAND xvfb-run -a -s "-noreset -screen 0 ${A_XVFB}x24" $<TARGET_FILE:${name}> --gtest_filter=*.${case})
      set_tests_properties(${name}.${case} PROPERTIES TIMEOUT 15 ENVIRONMENT
        "${env};QOR_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output/${name}")
    endforeach()
  elseif(A_SHARDS)
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}.${i} COMMAND ${name})
      set_tests_properties(${name}.${i} PROPERTIES TIMEOUT 300 ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endif()
endfunction()

# qor_benchmark(NAME SOURCES ... [LIBS ...]) : a Google Benchmark executable,
# built with the "benchmarks" target and never run by ctest.
if(NOT TARGET benchmarks)
  add_custom_target(benchmarks)
endif()
function(qor_benchmark name)
  if(NOT QOR_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  set_property(TARGET ${name} PROPERTY QOR_KIND benchmark)
  qor_settings(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()

# qor_benchmarks_start_programs(): run once after every component is added.
# Benchmarks start the suite's programs and load its libraries by name (a
# manager, a checker, the host, a converter library, the archiver), which
# no link line says: the "benchmarks" target builds every program and
# shared library of the default build, so that it works from a clean build
# folder. Tests, benchmarks, fuzz targets and what is left out of the
# default build are not among them.
function(qor_benchmarks_start_programs)
  if(NOT QOR_BENCHMARKS)
    return()
  endif()
  _qor_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(wanted)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    get_target_property(kind ${t} QOR_KIND)
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    if(kind MATCHES "^(test|benchmark|fuzzer|support)$" OR excluded)
      continue()
    endif()
    list(APPEND wanted ${t})
  endforeach()
  if(wanted)
    add_dependencies(benchmarks ${wanted})
  endif()
endfunction()

# qor_fuzzer(NAME SOURCES ... [INCLUDE dirs] [DEFINES ...] [LIBS ...]) : a
# libFuzzer target (ASan and UBSan, every report fatal), built only with
# -DQOR_FUZZERS=ON and clang by the "fuzzers" target, never by a normal build
# and never run by ctest. Clang has no code page 932 execution character set,
# so a fuzz target compiles the sources it needs itself (the qcore sources
# always) without that option; the executables land in build/fuzz.
if(QOR_FUZZERS AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()
function(qor_fuzzer name)
  if(NOT QOR_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;INCLUDE;DEFINES;LIBS" ${ARGN})
  file(GLOB qcore_sources ${CMAKE_SOURCE_DIR}/libs/qcore/src/*.cpp)
  add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES} ${qcore_sources})
  set_property(TARGET ${name} PROPERTY QOR_KIND fuzzer)
  target_include_directories(${name} PRIVATE ${A_INCLUDE} ${CMAKE_SOURCE_DIR}/libs/qcore/include)
  if(A_DEFINES)
    target_compile_definitions(${name} PRIVATE ${A_DEFINES})
  endif()
  target_compile_options(${name} PRIVATE -ffp-contract=off -g -O1 -fno-omit-frame-pointer
                         -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()

# qor_exports_only(TARGET MAP): only the globals of the version script MAP
# leave the shared library TARGET; everything it links statically stays its
# own and its own calls bind inside it. A ctest case checks the dynamic
# symbols against the script.
function(qor_exports_only target map)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic-functions
    -Wl,--version-script=${map})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  add_test(NAME ${target}_exports
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIB=$<TARGET_FILE:${target}> -DMAP=${map}
            -P ${CMAKE_SOURCE_DIR}/cmake/exports_check.cmake)
endfunction()
