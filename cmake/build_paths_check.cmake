# ctest case: no compile line of the build names the source or build folder
# in a definition (cmake/BuildPaths.cmake), so ccache serves every object
# to a clone at another path. Run as cmake -DSRC=.. -DBIN=.. -P this file.
file(STRINGS ${BIN}/compile_commands.json lines REGEX "\"command\"")
set(bad)
foreach(dir ${SRC} ${BIN})
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${dir}")
  foreach(line IN LISTS lines)
    if(line MATCHES "(-D[A-Za-z0-9_]+=[^ ]*${pattern}[^ ]*)")
      list(APPEND bad "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(REMOVE_DUPLICATES bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "definitions naming a folder of this clone:\n  ${text}")
endif()
