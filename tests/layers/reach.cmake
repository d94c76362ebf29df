# cmake -DFIXTURE=.. -DWORK=.. -DCHECK=.. -P reach.cmake: the fixture copied,
# a source added that reaches into another component's private folder by a
# path, and the include check run on the copy; prints what the check said.
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
file(WRITE ${WORK}/programs/TWO/reach.cpp "#include \"../../libs/kit/src/kit_private.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the include check passed a source that reaches into another component")
endif()
