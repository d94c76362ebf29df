# Qt 6 targets of the suite: the dialogs and their widget tests.
#
# Qt sources compile without the code page 932 execution character set:
# Qt's headers pull in <chrono>, which does not compile under it. A dialog
# is therefore a toolkit-free model (a qor_library, code page 932 texts)
# under a thin widget layer (a qor_qt_library) that converts texts at the
# widget edge (qor::cp932_to_utf8 / utf8_to_cp932). Only the Qt targets run
# moc (AUTOMOC is set per target, never globally).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
# Qt's test module names each test's source and build folders in
# definitions; no test here looks files up by them, and "." keeps the
# clone's paths out of the compile lines (so other clones reuse the objects).
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS
  "QT_TESTLIB_LIB;QT_TESTCASE_BUILDDIR=\".\";QT_TESTCASE_SOURCEDIR=\".\"")

set(QOR_QT_COMPILE_OPTIONS ${QOR_COMPILE_OPTIONS})
list(REMOVE_ITEM QOR_QT_COMPILE_OPTIONS -fexec-charset=CP932)

function(qor_qt_settings target)
  target_compile_options(${target} PRIVATE ${QOR_QT_COMPILE_OPTIONS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# qor_qt_library(NAME [SHARED|STATIC] SOURCES ... [INCLUDE dir] [LIBS ...]
#                [PRIVATE_LIBS ...]) : a library of Qt widgets.
function(qor_qt_library name)
  cmake_parse_arguments(A "SHARED;STATIC" "" "SOURCES;INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  qor_qt_settings(${name})
  if(A_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_INCLUDE})
  endif()
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${A_LIBS})
  if(A_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LIBS})
  endif()
endfunction()

# qor_qt_program(NAME SOURCES ... [LIBS ...]) : an executable with Qt widgets.
function(qor_qt_program name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  qor_qt_settings(${name})
  target_link_libraries(${name} PRIVATE Qt6::Widgets ${A_LIBS})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
endfunction()

# qor_qt_test(NAME SOURCES ... [LIBS ...]) : a QtTest executable run by
# ctest on the offscreen platform (no display needed). The grab helper
# (tests/support/qortest_qt/grab.h) saves its pictures under
# build/test-output/NAME.
function(qor_qt_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_property(TARGET ${name} PROPERTY QOR_KIND test)
  qor_qt_settings(${name})
  target_compile_options(${name} PRIVATE -Og)
  target_link_libraries(${name} PRIVATE ${A_LIBS} qor_testsupport_qt Qt6::Widgets Qt6::Test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "QT_QPA_PLATFORM=offscreen;QOR_BIN=${CMAKE_BINARY_DIR}/bin;QOR_SOURCE=${CMAKE_SOURCE_DIR}"
          "QOR_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output/${name}")
  if(QOR_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
