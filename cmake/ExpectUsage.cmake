# cmake -DPROGRAM=path [-DCHECK=help|version|refusal] [-DARGS="a;b"] [-DNAMED=text] [-DVERSION=v]
#       -P ExpectUsage.cmake
# help (the default): --help exits 0 with its usage on standard output, listing its exit statuses.
# version: --version exits 0 printing the project's version.
# refusal: the arguments exit 2 with one line on standard error that names NAMED, nothing on
# standard output.
if(NOT CHECK)
  set(CHECK help)
endif()
if(CHECK STREQUAL "help")
  set(ARGS --help)
elseif(CHECK STREQUAL "version")
  set(ARGS --version)
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(CHECK STREQUAL "help")
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "${PROGRAM} --help: exit ${result}, expected 0\n${output}${errors}")
  endif()
  if(NOT output MATCHES "^usage: ")
    message(FATAL_ERROR "${PROGRAM} --help printed no usage on standard output:\n${output}${errors}")
  endif()
  if(NOT output MATCHES "\n  --version" OR NOT output MATCHES "\nExit status:\n  0 ")
    message(FATAL_ERROR "${PROGRAM} --help lists no --version or no exit statuses:\n${output}")
  endif()
elseif(CHECK STREQUAL "version")
  if(NOT result STREQUAL "0" OR NOT output MATCHES "^[^ \n]+ ${VERSION}\n$")
    message(FATAL_ERROR "${PROGRAM} --version: exit ${result}, printed:\n${output}${errors}\nexpected the version ${VERSION}")
  endif()
else()
  string(REGEX MATCHALL "\n" newlines "${errors}")
  list(LENGTH newlines lines)
  string(FIND "${errors}" "${NAMED}" named)
  if(NOT result STREQUAL "2" OR NOT lines EQUAL 1 OR named EQUAL -1 OR NOT output STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit ${result} (expected 2), standard error:\n${errors}\n"
                        "expected one line naming '${NAMED}'; standard output:\n${output}")
  endif()
endif()
