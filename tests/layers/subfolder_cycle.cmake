# cmake -DFIXTURE=.. -DWORK=.. -DCHECK=.. -DFILE=.. -DLINE=.. -P subfolder_cycle.cmake:
# the fixture copied, LINE added to FILE of the copy, and the subfolder
# check run on the copy; prints what the check said.
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
file(APPEND ${WORK}/${FILE} "${LINE}\n")
if(LINE MATCHES "pair/pair.h")
  # The public header goes on into src/alpha.
  file(APPEND ${WORK}/libs/pair/include/pair/pair.h "#include \"alpha/alpha.h\"\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the subfolder check passed a cycle of subfolders")
endif()
