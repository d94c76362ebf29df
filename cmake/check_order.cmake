# cmake -DTABLE=<order table> [-DROOT=<folder>] -P cmake/check_order.cmake
#
# The order inside a component: its units stand on one another from the
# foot up, as the component's order table (a file of `set()` lines beside
# its CMakeLists.txt) lists them, and no source reaches a unit it does not
# stand on. ROOT is the folder the table's names are in (by default the
# table's ORDER_ROOT under the table's own folder). A table gives
#
#   ORDER_NAME     what the units are called in the messages
#   ORDER_ROOT     the folder of the units, relative to the table's folder
#   ORDER_FOLDERS  folder units, each "folder|folders it stands on": a
#                  source under the folder includes by a quoted name only
#                  headers of its own folder and of the folders it stands
#                  on, directly or through them;
#   ORDER_PARTS    or part units from the foot up, each "part|class|header"
#                  (the part's header in ROOT, the class whose members its
#                  sources define): a part's header includes no header of
#                  a part at or above its own, and a source includes the
#                  header of the highest part whose members it defines and
#                  none above it (itself or through the folder's headers).
#
# Exits with an error naming each offending line.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/SourceIncludes.cmake)

if(NOT DEFINED TABLE)
  message(FATAL_ERROR "check_order: -DTABLE=<order table> is wanted")
endif()
include(${TABLE})
if(NOT DEFINED ROOT)
  get_filename_component(here ${TABLE} DIRECTORY)
  get_filename_component(ROOT "${here}/${ORDER_ROOT}" ABSOLUTE)
endif()

set(errors)

# ---------------------------------------------------------------- folders
if(DEFINED ORDER_FOLDERS)
  set(folders)
  foreach(entry ${ORDER_FOLDERS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(APPEND folders ${folder})
    list(LENGTH parts n)
    set(on)
    if(n GREATER 1)
      list(GET parts 1 on)
      separate_arguments(on)
    endif()
    set(direct_${folder} ${on})
  endforeach()
  # What a folder stands on, through the folders it stands on: a folder
  # may only stand on folders listed before it, so one pass from the foot
  # up gives every closure.
  foreach(folder ${folders})
    set(closure ${folder})
    foreach(on ${direct_${folder}})
      if(NOT DEFINED closure_${on})
        list(APPEND errors "${ORDER_NAME}: ${folder}/ stands on ${on}/, which is not listed below it")
        continue()
      endif()
      list(APPEND closure ${closure_${on}})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set(closure_${folder} ${closure})
  endforeach()
  foreach(folder ${folders})
    file(GLOB_RECURSE sources LIST_DIRECTORIES false ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(f ${sources})
      file(RELATIVE_PATH rel ${ROOT} ${f})
      qor_included_names(${f} names)
      foreach(entry ${names})
        if(NOT entry MATCHES "^q:((\\.\\./)*([^/]+)/.*)$")
          continue()
        endif()
        set(to ${CMAKE_MATCH_3})
        if(to IN_LIST folders AND NOT to IN_LIST closure_${folder})
          list(APPEND errors "${rel}: #include \"${CMAKE_MATCH_1}\": ${folder}/ does not stand on ${to}/")
        endif()
      endforeach()
    endforeach()
  endforeach()
endif()

# ---------------------------------------------------------------- parts
# The ranks of the part headers FILE includes itself (RANKS_OUT, with the
# lines in LINES_OUT) and the highest part it reaches through the headers
# of the folder (TOP_OUT; -1 none).
function(_qor_included_parts file ranks_out lines_out top_out)
  set(ranks)
  set(found)
  set(top -1)
  set(seen)
  set(queue ${file})
  while(queue)
    list(POP_FRONT queue at)
    if(at IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${at})
    qor_included_names(${at} names)
    foreach(entry ${names})
      # The folder's own headers: quoted names without a folder.
      if(NOT entry MATCHES "^q:([^/]+)$")
        continue()
      endif()
      set(h "${CMAKE_MATCH_1}")
      list(FIND headers ${h} r)
      if(r GREATER top)
        set(top ${r})
      endif()
      if(at STREQUAL file AND r GREATER -1)
        list(APPEND ranks ${r})
        list(APPEND found "#include \"${h}\"")
      endif()
      if(EXISTS ${ROOT}/${h})
        list(APPEND queue ${ROOT}/${h})
      endif()
    endforeach()
  endwhile()
  set(${ranks_out} "${ranks}" PARENT_SCOPE)
  set(${lines_out} "${found}" PARENT_SCOPE)
  set(${top_out} ${top} PARENT_SCOPE)
endfunction()

# The highest part whose members FILE defines (a definition starts its
# line), -1 none.
function(_qor_defined_part file out)
  set(top -1)
  file(STRINGS ${file} defs REGEX "^[A-Za-z_\\[].*[A-Za-z_0-9]+::[~A-Za-z_0-9]+\\(")
  foreach(line ${defs})
    string(REGEX MATCHALL "[A-Za-z_0-9]+::[~A-Za-z_0-9]+\\(" names "${line}")
    foreach(n ${names})
      string(REGEX REPLACE "::.*" "" class "${n}")
      list(FIND classes ${class} r)
      if(r GREATER top)
        set(top ${r})
      endif()
    endforeach()
  endforeach()
  set(${out} ${top} PARENT_SCOPE)
endfunction()

if(DEFINED ORDER_PARTS)
  set(classes)
  set(headers)
  foreach(entry ${ORDER_PARTS})
    string(REPLACE "|" ";" p "${entry}")
    list(GET p 1 class)
    list(GET p 2 header)
    list(APPEND classes ${class})
    list(APPEND headers ${header})
  endforeach()
  file(GLOB files LIST_DIRECTORIES false ${ROOT}/*.h ${ROOT}/*.cpp)
  if(NOT files)
    message(FATAL_ERROR "${ORDER_NAME}: no sources in ${ROOT}")
  endif()
  foreach(f ${files})
    get_filename_component(name ${f} NAME)
    _qor_included_parts(${f} ranks lines reached)
    list(FIND headers ${name} own)
    if(own GREATER -1)
      # A part's header: only the parts below it.
      set(i 0)
      foreach(r ${ranks})
        list(GET lines ${i} line)
        if(NOT r LESS own)
          list(APPEND errors "${name}: ${line}: a part includes no part at or above its own")
        endif()
        math(EXPR i "${i} + 1")
      endforeach()
      continue()
    endif()
    if(NOT name MATCHES "\\.cpp$")
      continue()
    endif()
    _qor_defined_part(${f} top)
    if(top EQUAL -1)
      continue()
    endif()
    list(GET headers ${top} want)
    list(GET classes ${top} want_class)
    set(i 0)
    set(own_errors FALSE)
    foreach(r ${ranks})
      list(GET lines ${i} line)
      if(r GREATER top)
        list(APPEND errors "${name}: ${line}: above ${want}, the highest part it defines")
        set(own_errors TRUE)
      endif()
      math(EXPR i "${i} + 1")
    endforeach()
    if(reached LESS top)
      list(APPEND errors "${name}: defines members of ${want_class} and never includes ${want}")
    elseif(reached GREATER top AND NOT own_errors)
      list(GET headers ${reached} above)
      list(APPEND errors "${name}: reaches ${above} through the folder's headers, above ${want}")
    endif()
  endforeach()
endif()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "${ORDER_NAME} out of order:\n${text}")
endif()
message(STATUS "${ORDER_NAME}: in order")
