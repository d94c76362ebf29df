# The dynamic symbols the library defines are exactly its five exports.
# cmake -DNM=<nm> -DLIB=<library file> -P exports_check.cmake
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${LIB}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" symbols "${out}")
list(SORT symbols)
if(NOT symbols STREQUAL "DB_GARBAGE2;DB_GARBAGE3;DB_GARBAGE4;DB_RESIZE_COPY;DRAFTMARGEPUT")
  message(FATAL_ERROR "${LIB} defines: ${symbols}")
endif()
