# cmake -DFIXTURE=.. -DWORK=.. -DCHECK=.. [-DADD=file|line,...] -P reach.cmake:
# the fixture copied, lines added to files of the copy (by default a source
# that reaches into another component's private folder by a path), and the
# check CHECK run on the copy; prints what the check said and fails when
# the check passed.
if(NOT DEFINED ADD)
  set(ADD "programs/TWO/reach.cpp|#include \"../../libs/kit/src/kit_private.h\"")
endif()
string(REPLACE "," ";" ADD "${ADD}")
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
foreach(a ${ADD})
  string(FIND "${a}" "|" bar)
  string(SUBSTRING "${a}" 0 ${bar} file)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${a}" ${bar} -1 line)
  file(APPEND ${WORK}/${file} "${line}\n")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed the lines added")
endif()
