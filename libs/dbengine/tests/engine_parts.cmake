# cmake -DROOT=<the engine's src folder> -P engine_parts.cmake
# cmake -DWORK=<empty folder> -P engine_parts.cmake   (the check on a wrong tree)
#
# The engine's parts stand on one another from the foot up, each in a
# header of its own: the page store (engine_pages.h), the element directory,
# the journals, the extended data, the tables, the element records (the
# cursor), and the engine itself at the top (engine.h). A part's header
# includes no header of a part above it, and a source includes the header
# of the highest part whose members it defines and none above that (itself or through the folder's other headers), so
# that a source of a lower part never sees the parts above it. Exits with an error naming each offending line.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/SourceIncludes.cmake)

# part|class|header, from the foot up
set(parts
  "pages|EnginePages|engine_pages.h"
  "directory|EngineDirectory|engine_directory.h"
  "journal|EngineJournal|engine_journal.h"
  "exdata|EngineExdata|engine_exdata.h"
  "tables|EngineTables|engine_tables.h"
  "records|EngineRecords|engine_records.h"
  "engine|Engine|engine.h")

# The wrong tree: a page-store source that includes the top header, a
# directory header that includes the journals' header, a tables source
# whose header is missing, and a cursor source that includes the top header.
if(DEFINED WORK)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/pages.cpp "#include \"engine.h\"\nbool EnginePages::locate(int32_t page) {\n}\n")
  file(WRITE ${WORK}/engine_directory.h "#include \"engine_pages.h\"\n#include \"engine_journal.h\"\n")
  file(WRITE ${WORK}/layers.cpp "#include \"engine_exdata.h\"\nvoid EngineTables::lay_open() {\n}\n")
  file(WRITE ${WORK}/cursor.cpp "#include \"engine.h\"\nvoid EngineRecords::prm_rtn(uint8_t* dbcb) {\n}\n")
  set(ROOT ${WORK})
endif()

set(classes)
set(headers)
foreach(entry ${parts})
  string(REPLACE "|" ";" p "${entry}")
  list(GET p 1 class)
  list(GET p 2 header)
  list(APPEND classes ${class})
  list(APPEND headers ${header})
endforeach()

# The ranks of the engine headers FILE includes itself (RANKS_OUT, with the
# lines in LINES_OUT) and the highest part it reaches through the headers of
# the folder (TOP_OUT; -1 none).
function(included_parts file ranks_out lines_out top_out)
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
      set(line "#include \"${h}\"")
      list(FIND headers ${h} r)
      if(r GREATER top)
        set(top ${r})
      endif()
      if(at STREQUAL file AND r GREATER -1)
        list(APPEND ranks ${r})
        list(APPEND found "${line}")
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

set(errors)
file(GLOB files LIST_DIRECTORIES false ${ROOT}/*.h ${ROOT}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "engine parts: no sources in ${ROOT}")
endif()
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  included_parts(${f} ranks lines reached)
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
  # The highest part whose members the source defines (a definition starts
  # its line).
  set(top -1)
  file(STRINGS ${f} defs REGEX "^[A-Za-z_\\[].*Engine[A-Za-z]*::[~A-Za-z_0-9]+\\(")
  foreach(line ${defs})
    string(REGEX MATCHALL "Engine[A-Za-z]*::[~A-Za-z_0-9]+\\(" names "${line}")
    foreach(n ${names})
      string(REGEX REPLACE "::.*" "" class "${n}")
      list(FIND classes ${class} r)
      if(r GREATER top)
        set(top ${r})
      endif()
    endforeach()
  endforeach()
  if(top EQUAL -1)
    continue()
  endif()
  list(GET headers ${top} want)
  list(GET classes ${top} want_class)
  set(i 0)
  foreach(r ${ranks})
    list(GET lines ${i} line)
    if(r GREATER top)
      list(APPEND errors "${name}: ${line}: above ${want}, the highest part it defines")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(reached LESS top)
    list(APPEND errors "${name}: defines members of ${want_class} and never includes ${want}")
  elseif(reached GREATER top AND NOT errors MATCHES "${name}: ")
    list(GET headers ${reached} above)
    list(APPEND errors "${name}: reaches ${above} through the folder's headers, above ${want}")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "engine parts out of order:\n${text}")
endif()
message(STATUS "engine parts: in order")
