# The dynamic symbols a library defines are exactly the globals of its
# version script.
# cmake -DNM=<nm> -DLIB=<library file> -DMAP=<version script> -P exports_check.cmake
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${LIB}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" symbols "${out}")
list(SORT symbols)
file(STRINGS ${MAP} lines REGEX "^ +[A-Za-z_0-9]+;$")
set(wanted "")
foreach(l ${lines})
  string(STRIP "${l}" l)
  string(REPLACE ";" "" l "${l}")
  list(APPEND wanted ${l})
endforeach()
list(SORT wanted)
if(NOT symbols STREQUAL wanted)
  message(FATAL_ERROR "${LIB} defines: ${symbols}; wanted: ${wanted}")
endif()
