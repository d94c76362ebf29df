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
  # The converter's core and its format folders include each other (the
  # core is to know the formats through a table the drivers fill).
  cycle>libs/cnvrtr/core
  cycle>libs/cnvrtr/dxf
  cycle>libs/cnvrtr/dxfin
  cycle>libs/cnvrtr/dxfout
  cycle>libs/cnvrtr/tuf
  # Y4APPKIT's clients, console, entities and survey modules.
  cycle>libs/y4appkit/src/clients
  cycle>libs/y4appkit/src/console
  cycle>libs/y4appkit/src/entities
  cycle>libs/y4appkit/src/survey
)

# The folder of FILE inside its component COMP ("." at its top).
function(_qor_subfolder_of file comp out)
  get_filename_component(dir "${file}" DIRECTORY)
  file(RELATIVE_PATH rel "${ROOT}/${comp}" "${dir}")
  if(rel STREQUAL "")
    set(rel ".")
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# The folders of component COMP that its CMakeLists.txt files name, in the
# order named: the candidates for its include folders.
function(_qor_own_include_folders comp out)
  set(result)
  file(GLOB_RECURSE lists "${ROOT}/${comp}/CMakeLists.txt")
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(here "${l}" DIRECTORY)
    file(READ "${l}" text)
    string(REGEX MATCHALL "\\$\\{(CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR|CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR)\\}[^ \t\r\n)\"$;]*"
           refs "${text}")
    foreach(r ${refs})
      string(REGEX REPLACE "^\\$\\{(CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR)\\}" "${here}" r "${r}")
      string(REGEX REPLACE "^\\$\\{(CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR)\\}" "${ROOT}" r "${r}")
      get_filename_component(r "${r}" ABSOLUTE)
      if(NOT IS_DIRECTORY "${r}")
        continue()
      endif()
      file(RELATIVE_PATH rel "${ROOT}/${comp}" "${r}")
      if(rel MATCHES "^\\.\\.")
        continue()
      endif()
      list(APPEND result "${r}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
  ${ROOT}/platform/*.h ${ROOT}/platform/*.hpp ${ROOT}/platform/*.cpp ${ROOT}/platform/*.c
  ${ROOT}/libs/*.h ${ROOT}/libs/*.hpp ${ROOT}/libs/*.cpp ${ROOT}/libs/*.c
  ${ROOT}/programs/*.h ${ROOT}/programs/*.hpp ${ROOT}/programs/*.cpp ${ROOT}/programs/*.c
  ${ROOT}/host/*.h ${ROOT}/host/*.hpp ${ROOT}/host/*.cpp ${ROOT}/host/*.c
  ${ROOT}/tests/*.h ${ROOT}/tests/*.hpp ${ROOT}/tests/*.cpp ${ROOT}/tests/*.c)

# The edges between the subfolders of each component, "from>to", with the
# first include that makes each.
set(components)
foreach(f ${sources})
  file(RELATIVE_PATH rel ${ROOT} ${f})
  if(NOT rel MATCHES "^(platform|libs|programs|host|tests)/([^/]+)/")
    continue()
  endif()
  set(comp "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  string(MAKE_C_IDENTIFIER "${comp}" key)
  if(NOT comp IN_LIST components)
    list(APPEND components ${comp})
    _qor_own_include_folders(${comp} roots_${key})
    set(nodes_${key})
  endif()
  _qor_subfolder_of("${f}" ${comp} from)
  get_filename_component(dir "${f}" DIRECTORY)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_2}")
    if(IS_ABSOLUTE "${name}")
      continue()
    endif()
    set(candidates ${roots_${key}})
    if(CMAKE_MATCH_1 STREQUAL "\"")
      list(PREPEND candidates "${dir}")
    endif()
    set(target "")
    foreach(c ${candidates})
      if(EXISTS "${c}/${name}" AND NOT IS_DIRECTORY "${c}/${name}")
        get_filename_component(target "${c}/${name}" ABSOLUTE)
        break()
      endif()
    endforeach()
    if(NOT target)
      continue()
    endif()
    file(RELATIVE_PATH trel "${ROOT}/${comp}" "${target}")
    if(trel MATCHES "^\\.\\.")
      continue()
    endif()
    _qor_subfolder_of("${target}" ${comp} to)
    if(to STREQUAL from)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${from}" fkey)
    if(NOT "${to}" IN_LIST edges_${key}_${fkey})
      list(APPEND edges_${key}_${fkey} "${to}")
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
    string(MAKE_C_IDENTIFIER "${start}" skey)
    set(frontier ${edges_${key}_${skey}})
    set(marked)
    foreach(n ${frontier})
      string(MAKE_C_IDENTIFIER "${n}" nkey)
      set(from_${nkey} "${start}")
      list(APPEND marked ${nkey})
    endforeach()
    set(seen)
    while(frontier)
      list(POP_FRONT frontier n)
      if(n STREQUAL start)
        # The cycle, walked back from START to START, with the include that
        # makes its first step.
        set(path "${start}")
        set(back "${from_${skey}}")
        while(NOT back STREQUAL start)
          list(PREPEND path "${back}")
          string(MAKE_C_IDENTIFIER "${back}" bkey)
          set(back "${from_${bkey}}")
        endwhile()
        list(PREPEND path "${start}")
        list(GET path 1 second)
        list(JOIN path " -> " text)
        list(APPEND errors
          "${comp}/${start} is in a cycle of subfolders: ${text} (${why_${key}_${skey}_${second}})")
        break()
      endif()
      if(n IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${n}")
      string(MAKE_C_IDENTIFIER "${n}" nkey)
      foreach(m ${edges_${key}_${nkey}})
        string(MAKE_C_IDENTIFIER "${m}" mkey)
        if(NOT DEFINED from_${mkey})
          set(from_${mkey} "${n}")
          list(APPEND marked ${mkey})
        endif()
        list(APPEND frontier "${m}")
      endforeach()
    endwhile()
    foreach(m ${marked})
      unset(from_${m})
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Subfolder check (docs/ARCHITECTURE.md, \"Layers\"):\n  ${text}")
endif()
