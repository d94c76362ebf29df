# The folders of the build reach the code at run time, never on a compile
# line. ccache keys a command on its arguments with paths under the source
# root made relative, but a definition's value is text it cannot rewrite
# (and the compiler writes it into the object), so a test's
# NAME="${CMAKE_CURRENT_SOURCE_DIR}/tests/golden" would make every clone at
# another path compile that object anew. After every component is added,
# qor_relocate_build_paths() turns each such definition of a target into
# NAME=qor_build_path(ROOT,"rest") (cmake/build_paths.h): ROOT 0 for the
# source folder, 1 for the build folder (also for $<TARGET_FILE:..> and
# $<TARGET_FILE_DIR:..> values). The value is then a const char* made at
# run time, so it cannot be joined to a literal by juxtaposition; write
# std::string(NAME) + "/file". The two folders are written into one
# generated source, compiled once per build folder.

string(HEX "${CMAKE_SOURCE_DIR}" _qor_src_hex)
string(HEX "${CMAKE_BINARY_DIR}" _qor_bin_hex)
string(REGEX REPLACE "(..)" "\\\\x\\1" _qor_src_hex "${_qor_src_hex}")
string(REGEX REPLACE "(..)" "\\\\x\\1" _qor_bin_hex "${_qor_bin_hex}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qor_build_roots.cpp CONTENT
"// Written by cmake/BuildPaths.cmake: this build's source and build folders.
extern \"C\" const char* const qor_build_roots[2] = {\"${_qor_src_hex}\", \"${_qor_bin_hex}\"};
")
add_library(qor_build_paths STATIC ${CMAKE_SOURCE_DIR}/cmake/build_paths.cpp
            ${CMAKE_BINARY_DIR}/qor_build_roots.cpp)
set_property(TARGET qor_build_paths PROPERTY QOR_KIND support)
qor_settings(qor_build_paths)
target_include_directories(qor_build_paths INTERFACE ${CMAKE_SOURCE_DIR}/cmake)

function(_qor_relocated_value value out)
  set(result "")
  foreach(root 1 0)
    if(root EQUAL 1)
      set(dir ${CMAKE_BINARY_DIR})
    else()
      set(dir ${CMAKE_SOURCE_DIR})
    endif()
    string(LENGTH "${dir}/" n)
    string(SUBSTRING "${value}/" 0 ${n} head)
    if(head STREQUAL "${dir}/")
      string(SUBSTRING "${value}/" ${n} -1 rest)
      string(REGEX REPLACE "/$" "" rest "${rest}")
      set(result "qor_build_path(${root},\"${rest}\")")
    endif()
    if(result)
      break()
    endif()
  endforeach()
  if(NOT result AND value MATCHES "^(\\$<TARGET_FILE(_DIR)?:[^>]+>)(.*)$")
    set(result "qor_build_path(1,\"$<PATH:RELATIVE_PATH,${CMAKE_MATCH_1},${CMAKE_BINARY_DIR}>${CMAKE_MATCH_3}\")")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# qor_relocate_build_paths(): run once after every component is added.
function(qor_relocate_build_paths)
  _qor_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(defs ${t} COMPILE_DEFINITIONS)
    if(NOT defs)
      continue()
    endif()
    set(changed OFF)
    set(names)
    set(result)
    foreach(d IN LISTS defs)
      if(d MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=\"(.*)\"$")
        set(name ${CMAKE_MATCH_1})
        _qor_relocated_value("${CMAKE_MATCH_2}" value)
        if(value)
          set(d "${name}=${value}")
          set(changed ON)
          list(APPEND names ${name})
        endif()
      endif()
      list(APPEND result "${d}")
    endforeach()
    if(NOT changed)
      continue()
    endif()
    set_property(TARGET ${t} PROPERTY COMPILE_DEFINITIONS "${result}")
    set_property(TARGET ${t} PROPERTY QOR_BUILD_PATHS ${names})
    target_link_libraries(${t} PRIVATE qor_build_paths)
    # A test reuses the precompiled header that also declares
    # qor_build_path (it must stay the first thing a test's source reads, so
    # no other header can be forced before it); others get the declaration
    # forced (and a test's source that goes without the precompiled header:
    # qor_test_pch_for_tests in cmake/Suite.cmake).
    get_target_property(pch ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(pch STREQUAL "qor_test_pch")
      _qor_pch_owner(qor_test_pch_paths test ${CMAKE_SOURCE_DIR}/cmake/test_pch.h
                     ${CMAKE_SOURCE_DIR}/cmake/build_paths.h)
      set_property(TARGET ${t} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM qor_test_pch_paths)
      add_dependencies(${t} qor_test_pch_paths)
    elseif(NOT pch)
      target_compile_options(${t} PRIVATE -include ${CMAKE_SOURCE_DIR}/cmake/build_paths.h)
    endif()
  endforeach()
endfunction()
