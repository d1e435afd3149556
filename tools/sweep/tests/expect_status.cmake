# cmake -DSTATUS=<n> -DCOMMAND=<a;b;c> -P expect_status.cmake
# Runs the command and fails unless it ends with exit status STATUS (a crash
# or a sanitizer's report is no exit status 1).
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "${COMMAND}: exit status ${status}, not ${STATUS}\n${errors}")
endif()
