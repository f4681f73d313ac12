# FIRECREW: the executable; ASSETS: the game's data; WORK: a scratch folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run(NAME STATUS ARGS...): runs the executable; sets NAME_out; fails on another exit status.
function(run name status)
  execute_process(COMMAND ${FIRECREW} ${ARGN} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
  if(NOT got EQUAL status)
    message(FATAL_ERROR "firecrew ${ARGN}: expected exit status ${status}, got ${got}\n${out}${err}")
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
endfunction()

function(expect_match name text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${name}: expected to match\n  ${regex}\ngot\n${text}")
  endif()
endfunction()

# The first mission, played with its inputs written down.
run(play 0 --autopilot --headless --mission 1 --seed 7 --record ${WORK}/mission1.scenario)
expect_match(play "${play_out}" "^W0 mission 1 \\(fire engine\\): done with [0-9]:[0-9][0-9] left, 3 stars \\(")

# After the set-up (a save at the mission, the vehicle, the world) the script holds nothing but what a
# player's fingers do, the frames between, and the checks of the end.
file(READ ${WORK}/mission1.scenario recording)
expect_match(recording "${recording}" "\npref int cMission 0\n[^\n]*\n[^\n]*\nload W0\n")
string(REGEX REPLACE "^.*\nload W0\n" "" inputs "${recording}")
string(REGEX MATCHALL "[^\n]+" lines "${inputs}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^(frames [0-9]+|press [A-Za-z]+|release [A-Za-z]+|click [A-Za-z]+|button [A-Za-z]+ (down|up)|axis [A-Za-z\"]+[A-Za-z \"]* -?[0-9.]+|expect .*)$")
    message(FATAL_ERROR "the recording holds more than the player's inputs: \"${line}\"")
  endif()
endforeach()
expect_match(recording "${inputs}" "click btnStart\n")
expect_match(recording "${inputs}" "press gasButton\n")
expect_match(recording "${inputs}" "button AttackButton down\n")

# Replayed with the same seed, the inputs play the same mission to the same stars.
run(replay 0 --headless --scenario ${WORK}/mission1.scenario)
expect_match(replay "${replay_out}" " passed, 0 failed")

# The helicopter flies the same mission: up over the roofs, into the destination column, the cannon from
# the hover.
run(fly 0 --autopilot --headless --mission 1 --helicopter --frame-log ${WORK}/fly.csv)
expect_match(fly "${fly_out}" "^W0 mission 1 \\(helicopter\\): done with [0-9]:[0-9][0-9] left, 3 stars \\(")
# Its frames went to the frame log, each with its physics steps, from the first frame on.
file(STRINGS ${WORK}/fly.csv frames)
list(LENGTH frames lines)
if(lines LESS 600)
  message(FATAL_ERROR "the autopilot's frame log holds ${lines} lines, not a mission's frames")
endif()
list(GET frames 0 header)
list(GET frames 1 first)
expect_match(fly_log "${header}" "^frame,time_s,frame_ms,logic_ms,physics_ms,physics_steps,")
expect_match(fly_log "${first}" "^0,[0-9.]+,[0-9.]+,[0-9.]+,[0-9.]+,[0-9]+,")

# A copy of the game whose data the test spoils.
function(spoiled name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  file(COPY ${ASSETS} DESTINATION ${WORK}/${name})
endfunction()

# The child of a template's object by name: sets VAR to its index.
function(child_index var json name)
  string(JSON count LENGTH "${json}" children)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON child GET "${json}" children ${i} name)
    if(child STREQUAL name)
      set(${var} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no child ${name}")
endfunction()

# A fire placed out of the cannon's reach: the first mission cannot be finished.
spoiled(far)
file(READ ${WORK}/far/assets/templates/Mission0.json mission)
child_index(fire "${mission}" Fire1)
string(JSON mission SET "${mission}" children ${fire} transform position "[0, 0, 60]")
file(WRITE ${WORK}/far/assets/templates/Mission0.json "${mission}")
run(far 1 --validate --assets ${WORK}/far/assets --world W0 --mission 1 --jobs 1)
expect_match(far "${far_out}" "\n1 +W0 +fire engine +blocked [^\n]*fire Fire1 out of the cannon's reach")
expect_match(far "${far_out}" "1 mission the fire engine cannot finish with three stars\n")

# The civilian's house without its door: walls all round, no way in.
spoiled(wall)
file(READ ${WORK}/wall/assets/templates/HouseOneRoom.json house)
child_index(door "${house}" FrontDoor)
string(JSON house SET "${house}" children ${door}
       "{\"name\": \"FrontDoor\", \"transform\": {\"position\": [-1.2, 1.125, -2.9], \"scale\": [1.2, 2.25, 0.2]}, \"components\": [{\"type\": \"BoxCollider\"}]}")
file(WRITE ${WORK}/wall/assets/templates/HouseOneRoom.json "${house}")
run(wall 1 --validate --assets ${WORK}/wall/assets --world W0 --mission 4 --jobs 1)
expect_match(wall "${wall_out}" "\n4 +W0 +fire engine +blocked [^\n]*no way on foot to (civilian Civilian1|fire RoomFire)")
