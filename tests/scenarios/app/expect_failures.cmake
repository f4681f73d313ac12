# Runs a scenario that is meant to fail and checks its closing line and exit status.
execute_process(COMMAND ${FIRECREW} --headless --scenario ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}")
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
if(NOT last STREQUAL EXPECTED)
  message(FATAL_ERROR "expected the closing line '${EXPECTED}', got '${last}'")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1 for a run with failed checks, got ${status}")
endif()
