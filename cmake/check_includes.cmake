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

include(${CMAKE_CURRENT_LIST_DIR}/SourceIncludes.cmake)

set(errors)
qor_component_sources(${ROOT} sources)

foreach(f ${sources})
  qor_source_component(${ROOT} ${f} comp rel)
  if(NOT comp)
    continue()
  endif()
  qor_included_names(${f} names)
  foreach(entry ${names})
    string(SUBSTRING "${entry}" 2 -1 name)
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
