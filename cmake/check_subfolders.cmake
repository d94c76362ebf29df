# cmake -P cmake/check_subfolders.cmake [-DROOT=<source root>]
#
# The subfolders of a component include one another one way only: a
# folder whose sources include (through any chain of folders) a source
# that includes back into it is in a cycle, and the check fails listing
# each such folder with the cycle. An #include is resolved as the compiler
# resolves it for the component: a quoted name beside the including file
# first, then in the component's own include folders (the folders of the
# component its CMakeLists.txt files name); names that resolve to no file
# of the component are left alone (the source side of the layer check,
# cmake/check_includes.cmake, keeps those to other components' include
# folders).

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Cycles known and not mended yet, as "cycle>component/folder". Each goes
# when it is mended; nothing new is added here.
set(QOR_SUBFOLDER_PENDING
)

include(${CMAKE_CURRENT_LIST_DIR}/SourceIncludes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CyclePath.cmake)

# The path of PATH inside component COMP ("." at its top), empty when PATH
# lies outside it.
function(_qor_inside comp path out)
  file(RELATIVE_PATH rel "${ROOT}/${comp}" "${path}")
  if(rel STREQUAL "")
    set(rel ".")
  elseif(rel MATCHES "^\\.\\.(/|$)")
    set(rel "")
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# The folders of component COMP that its CMakeLists.txt files name, in the
# order named: the candidates for its include folders.
function(_qor_own_include_folders comp out)
  set(result)
  file(GLOB_RECURSE lists "${ROOT}/${comp}/CMakeLists.txt")
  foreach(l ${lists})
    get_filename_component(here "${l}" DIRECTORY)
    file(READ "${l}" text)
    string(REGEX MATCHALL "\\$\\{(CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR|CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR)\\}[^ \t\r\n)\"$;]*"
           refs "${text}")
    foreach(r ${refs})
      string(REGEX REPLACE "^\\$\\{(CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR)\\}" "${here}" r "${r}")
      string(REGEX REPLACE "^\\$\\{(CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR)\\}" "${ROOT}" r "${r}")
      get_filename_component(r "${r}" ABSOLUTE)
      _qor_inside(${comp} "${r}" rel)
      if(rel AND IS_DIRECTORY "${r}")
        list(APPEND result "${r}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The edges between the subfolders of each component, kept in the global
# properties QOR_SUBFOLDERS_<component>_<folder>, with the first include
# that makes each.
qor_component_sources(${ROOT} sources)
set(components)
foreach(f ${sources})
  qor_source_component(${ROOT} ${f} comp rel)
  if(NOT comp)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${comp}" key)
  if(NOT comp IN_LIST components)
    list(APPEND components ${comp})
    _qor_own_include_folders(${comp} roots_${key})
    set(nodes_${key})
  endif()
  get_filename_component(dir "${f}" DIRECTORY)
  _qor_inside(${comp} "${dir}" from)
  string(MAKE_C_IDENTIFIER "${from}" fkey)
  qor_included_names(${f} names)
  foreach(entry ${names})
    string(SUBSTRING "${entry}" 2 -1 name)
    if(IS_ABSOLUTE "${name}")
      continue()
    endif()
    set(candidates ${roots_${key}})
    if(entry MATCHES "^q:")
      list(PREPEND candidates "${dir}")
    endif()
    set(to "")
    foreach(c ${candidates})
      if(EXISTS "${c}/${name}" AND NOT IS_DIRECTORY "${c}/${name}")
        get_filename_component(target "${c}/${name}" ABSOLUTE)
        get_filename_component(tdir "${target}" DIRECTORY)
        _qor_inside(${comp} "${tdir}" to)
        break()
      endif()
    endforeach()
    if(NOT to OR to STREQUAL from)
      continue()
    endif()
    get_property(known GLOBAL PROPERTY QOR_SUBFOLDERS_${key}_${fkey})
    if(NOT to IN_LIST known)
      set_property(GLOBAL APPEND PROPERTY QOR_SUBFOLDERS_${key}_${fkey} "${to}")
      set(why_${key}_${fkey}_${to} "${rel}: ${name}")
      list(APPEND nodes_${key} "${from}")
    endif()
  endforeach()
endforeach()

# Each subfolder from which a chain of includes comes back to it.
set(errors)
foreach(comp ${components})
  string(MAKE_C_IDENTIFIER "${comp}" key)
  set(nodes ${nodes_${key}})
  list(REMOVE_DUPLICATES nodes)
  foreach(start ${nodes})
    if("cycle>${comp}/${start}" IN_LIST QOR_SUBFOLDER_PENDING)
      continue()
    endif()
    qor_cycle_path(QOR_SUBFOLDERS_${key} "${start}" cycle)
    if(cycle)
      # With the include that makes the cycle's first step.
      string(REPLACE " -> " ";" steps "${cycle}")
      list(GET steps 1 second)
      string(MAKE_C_IDENTIFIER "${start}" skey)
      list(APPEND errors
        "${comp}/${start} is in a cycle of subfolders: ${cycle} (${why_${key}_${skey}_${second}})")
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Subfolder check (docs/ARCHITECTURE.md, \"Layers\"):\n  ${text}")
endif()
