# cmake -DROOT=<the converter's folder> -P folder_order.cmake
# cmake -DWORK=<empty folder> -P folder_order.cmake   (the check on a wrong tree)
#
# The order of the converter's folders: a folder's sources include only its
# own headers and those of the folders it stands on. core/ (run frame,
# checks, work files, shared records, the driver table's type) is at the
# foot; the DXF conditions dxf/ and the TUF reader and writer tuf/ stand on
# it; the DXF reader dxfin/ and writer dxfout/ stand on dxf/; the assembly
# (the driver table filled from the format folders) stands on every one.
# The core thus names no driver, and no two folders include each other.
# Exits with an error naming each offending line.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/SourceIncludes.cmake)

set(order
  "core|core"
  "dxf|core dxf"
  "tuf|core tuf"
  "dxfin|core dxf dxfin"
  "dxfout|core dxf dxfout"
  "assembly|core dxf tuf dxfin dxfout assembly")
set(folders core dxf tuf dxfin dxfout assembly)

# The wrong tree: a core source that includes the DXF reader's driver, and a
# TUF source that includes a DXF condition header.
if(DEFINED WORK)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/core/exports.cpp "#include \"core/checks.h\"\n#include \"dxfin/driver.h\"\n")
  file(WRITE ${WORK}/tuf/reader.cpp "#include \"tuf/reader.h\"\n#include \"../dxf/dxfin_cond.h\"\n")
  file(WRITE ${WORK}/assembly/drivers.cpp "#include \"dxfin/register.h\"\n")
  set(ROOT ${WORK})
endif()

set(errors)
foreach(entry ${order})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  separate_arguments(allowed)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(f ${sources})
    file(RELATIVE_PATH rel ${ROOT} ${f})
    qor_included_names(${f} names)
    foreach(entry ${names})
      if(NOT entry MATCHES "^q:((\\.\\./)*([^/]+)/.*)$")
        continue()
      endif()
      set(to ${CMAKE_MATCH_3})
      if(to IN_LIST folders AND NOT to IN_LIST allowed)
        list(APPEND errors "${rel}: #include \"${CMAKE_MATCH_1}\": ${folder}/ does not stand on ${to}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "converter folders out of order:\n${text}")
endif()
message(STATUS "converter folders: in order")
