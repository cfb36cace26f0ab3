# cmake -DPROGRAM=path [-DOS_VERSION=v] [-DEXPECTED_RESULT=n] [-DEXPECTED_OUTPUT=line] -P RunProgram.cmake
# Runs a presentation program; fails unless it exits with EXPECTED_RESULT
# (default 0) and, on success, prints exactly EXPECTED_OUTPUT and nothing on
# standard error.
set(args "")
if(DEFINED OS_VERSION)
  set(args --os-version ${OS_VERSION})
endif()
if(NOT DEFINED EXPECTED_RESULT)
  set(EXPECTED_RESULT 0)
endif()
execute_process(COMMAND ${PROGRAM} ${args}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
list(JOIN args " " shown)
if(NOT result STREQUAL "${EXPECTED_RESULT}")
  message(FATAL_ERROR "${PROGRAM} ${shown}: exit ${result}, expected ${EXPECTED_RESULT}\n${output}${errors}")
endif()
if(EXPECTED_RESULT EQUAL 0)
  if(NOT output STREQUAL "${EXPECTED_OUTPUT}\n")
    message(FATAL_ERROR "${PROGRAM} ${shown} printed:\n${output}expected:\n${EXPECTED_OUTPUT}")
  endif()
  if(NOT errors STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ${shown} wrote to standard error:\n${errors}")
  endif()
elseif(errors STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ${shown} failed without saying why")
endif()
message(STATUS "${output}")
