# Runs COMMAND with ARGS (a ;-list) and fails unless it exits with EXPECT_EXIT and its output
# (stdout and stderr together) matches PATTERN.
execute_process(COMMAND ${COMMAND} ${ARGS} RESULT_VARIABLE exit OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT exit EQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit ${exit}, expected ${EXPECT_EXIT}; output:\n${all}")
endif()
if(NOT all MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match '${PATTERN}':\n${all}")
endif()
