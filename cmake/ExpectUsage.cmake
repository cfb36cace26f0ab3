# cmake -DPROGRAM=path -P ExpectUsage.cmake
# Runs the program with --help; fails unless it exits 0 with its usage on standard output.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} --help: exit ${result}, expected 0\n${output}${errors}")
endif()
if(NOT output MATCHES "^usage: ")
  message(FATAL_ERROR "${PROGRAM} --help printed no usage on standard output:\n${output}${errors}")
endif()
