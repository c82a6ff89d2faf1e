# Runs `fontgen --check a SOURCE` and passes only when it fails with the EXPECT message.
execute_process(COMMAND ${TOOL} --check a ${SOURCE}
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "fontgen accepted ${SOURCE}")
endif()
string(FIND "${errors}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "fontgen did not report \"${EXPECT}\"; it said:\n${errors}")
endif()
