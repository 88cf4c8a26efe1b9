# Writes the man page from the built binary's own option table: cmake -DBINARY=… -DOUTPUT=… -P this
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${BINARY} --help-man
                OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${BINARY} --help-man failed: ${result}")
endif()
