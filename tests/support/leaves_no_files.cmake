# Runs test executables with an empty temporary folder of their own and fails when anything is left in
# it afterwards. WORK: that folder; TESTS: the executables.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(test ${TESTS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} TEST_TMPDIR=${WORK} ${test} --gtest_brief=1
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${test} failed:\n${out}")
  endif()
  file(GLOB_RECURSE left LIST_DIRECTORIES true ${WORK}/*)
  if(left)
    string(REPLACE ";" "\n  " left "${left}")
    message(FATAL_ERROR "${test} left files in its temporary folder:\n  ${left}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
