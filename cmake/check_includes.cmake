# cmake -P cmake/check_includes.cmake [-DROOT=<source root>]
#
# The source side of the layer check (cmake/Layers.cmake checks the include
# folders of every target): no source names a file of another component by
# a path, and no source reaches into a private folder (src/, core/, a
# program's folder) of another component that way. A component's sources
# reach other components only through the include folders their targets
# are given. Exits with an error listing each offending line.

if(NOT DEFINED ROOT)
  get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(errors)
file(GLOB_RECURSE sources LIST_DIRECTORIES false
  ${ROOT}/platform/*.h ${ROOT}/platform/*.hpp ${ROOT}/platform/*.cpp ${ROOT}/platform/*.c
  ${ROOT}/libs/*.h ${ROOT}/libs/*.hpp ${ROOT}/libs/*.cpp ${ROOT}/libs/*.c
  ${ROOT}/programs/*.h ${ROOT}/programs/*.hpp ${ROOT}/programs/*.cpp ${ROOT}/programs/*.c
  ${ROOT}/host/*.h ${ROOT}/host/*.hpp ${ROOT}/host/*.cpp ${ROOT}/host/*.c
  ${ROOT}/tests/*.h ${ROOT}/tests/*.hpp ${ROOT}/tests/*.cpp ${ROOT}/tests/*.c)

foreach(f ${sources})
  file(RELATIVE_PATH rel ${ROOT} ${f})
  if(NOT rel MATCHES "^(platform|libs|programs/standins|programs|host|tests)/([^/]+)/")
    continue()
  endif()
  set(comp "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(IS_ABSOLUTE "${name}")
      list(APPEND errors "${rel}: ${name}: an absolute path")
      continue()
    endif()
    if(NOT name MATCHES "\\.\\./")
      continue()
    endif()
    get_filename_component(dir ${f} DIRECTORY)
    get_filename_component(target "${dir}/${name}" ABSOLUTE)
    file(RELATIVE_PATH trel ${ROOT} ${target})
    if(trel MATCHES "^(platform|libs|programs/standins|programs|host|tests)/([^/]+)/(.*)$")
      set(tcomp "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      if(tcomp STREQUAL comp)
        continue()
      endif()
    endif()
    list(APPEND errors "${rel}: ${name}: outside its component (through a path)")
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Include check (docs/ARCHITECTURE.md, \"Layers\"):\n  ${text}")
endif()
