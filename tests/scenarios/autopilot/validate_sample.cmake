# The validator's quick check of every commit: in each world the first mission of each set of phases and
# the last one, flown and driven. FIRECREW: the executable.
#
# KNOWN: missions whose data no player can finish today, each with what stands in the way (see
# docs/autopilot.md, "For whoever makes missions"). A fire engine play that fails outside this list fails
# the test; one on the list that now finishes is reported, to be taken off it.
# None today: every mission of both worlds is finished with three stars by the fire engine.
set(KNOWN)

execute_process(COMMAND ${FIRECREW} --validate --sample --jobs 2 OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status MATCHES "^[01]$")
  message(FATAL_ERROR "firecrew --validate --sample: exit status ${status}\n${out}${err}")
endif()
message("${out}")
if(NOT out MATCHES "\n([0-9]+) plays in ")
  message(FATAL_ERROR "the validator printed no summary")
endif()

string(REGEX MATCHALL "\n[0-9]+ +[A-Za-z0-9]+ +fire engine +[^\n]*" rows "${out}")
list(LENGTH rows played)
if(played LESS 2)
  message(FATAL_ERROR "the validator played ${played} missions with the fire engine")
endif()
set(unexpected "")
set(mended "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n([0-9]+) +([A-Za-z0-9]+) +fire engine +([a-z]+) +[^ ]+ +([0-9]+)" _ "${row}")
  set(mission "${CMAKE_MATCH_2} ${CMAKE_MATCH_1}")
  set(finished FALSE)
  if(CMAKE_MATCH_3 STREQUAL "done" AND CMAKE_MATCH_4 EQUAL 3)
    set(finished TRUE)
  endif()
  list(FIND KNOWN "${mission}" known)
  if(NOT finished AND known EQUAL -1)
    string(APPEND unexpected "${row}")
  elseif(finished AND NOT known EQUAL -1)
    string(APPEND mended "\n  ${mission}")
  endif()
endforeach()
if(mended)
  message("now finished with three stars, to be taken off KNOWN in ${CMAKE_CURRENT_LIST_FILE}:${mended}")
endif()
if(unexpected)
  message(FATAL_ERROR "the fire engine cannot finish these missions with three stars:${unexpected}")
endif()
