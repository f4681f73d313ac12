# What the executable says on its command line: one line with its name for every mistake, the names
# there are for a wrong name, exit status 2, a language that wins over the saved one, no library noise
# without a sound card, a demo that reads as a story and a mission's sound written out. FIRECREW: the
# executable; WORK: a scratch folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/empty.scenario "")
file(WRITE ${WORK}/comments.scenario "# only a comment\n")

# run(NAME STATUS ARGS...): runs the executable; sets NAME_out and NAME_err; fails on another status.
function(run name status)
  execute_process(COMMAND ${FIRECREW} ${ARGN} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
  if(NOT got EQUAL status)
    message(FATAL_ERROR "firecrew ${ARGN}: expected exit status ${status}, got ${got}\n${out}${err}")
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match name text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${name}: expected to match\n  ${regex}\ngot\n${text}")
  endif()
endfunction()
function(expect_no_match name text regex)
  if(text MATCHES "${regex}")
    message(FATAL_ERROR "${name}: expected not to match\n  ${regex}\ngot\n${text}")
  endif()
endfunction()

# Mistakes: one line each, naming the mistake and what there is.
run(flag 2 --bogus)
expect_match(flag "${flag_err}" "^firecrew: unknown option --bogus \\(see firecrew --help\\)\n$")
run(number 2 --at soon)
expect_match(number "${number_err}" "^firecrew: --at needs a number of seconds, not \"soon\" \\(see firecrew --help\\)\n$")
run(scene 2 --headless --scene Nowhere)
expect_match(scene "${scene_err}" "^firecrew: no scene \"Nowhere\"; the scenes are [^\n]*MainMenuScene[^\n]*W0 and WorldCity\n$")
run(language 2 --language Klingon)
expect_match(language "${language_err}" "^firecrew: no language \"Klingon\"; the game's languages are English, [^\n]*Polish\n$")
run(world 2 --autopilot --world Mars)
expect_match(world "${world_err}" "^firecrew: no world \"Mars\"; the worlds are W0 and WorldCity\n$")
run(platform 2 --platform nokia)
expect_match(platform "${platform_err}" "^firecrew: unknown platform \"nokia\"; the platforms are android, ios and desktop")

# A scenario path that is not a script is an error, never "0 passed".
run(folder 2 --headless --scenario ${WORK})
expect_match(folder "${folder_err}" "^firecrew: [^\n]*: is a folder, not a scenario script\n$")
expect_no_match(folder "${folder_out}" "passed")
run(empty 2 --headless --scenario ${WORK}/empty.scenario)
expect_match(empty "${empty_err}" "^firecrew: [^\n]*empty.scenario: holds no command\n$")
run(comments 2 --headless --scenario ${WORK}/comments.scenario)

# --language wins over the saved language for the run, and stores nothing.
file(WRITE ${WORK}/language.scenario "pref int CGL 1
start
until scene == MainMenuScene within 5
load W0
wait 0.1
expect labelLevel.text contains Einsatz
expect pref.CGL == 1
")
run(german 0 --headless --language german --scenario ${WORK}/language.scenario)

# Without a sound card the start says so in one line; nothing of the sound libraries' own output. A
# display name makes it take the windowed path (which opens the sound device); FIRECREW_HEADLESS=1 keeps
# its drawing offscreen.
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:none FIRECREW_HEADLESS=1
                        ${FIRECREW} --seconds 0.3 --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE window_out ERROR_VARIABLE window_err RESULT_VARIABLE got)
if(NOT got EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${got}):\n${window_out}${window_err}")
endif()
expect_no_match(window "${window_err}" "ALSA lib|AL lib|ALSOFT")
# (A semicolon would split a CMake list item.)
string(REPLACE ";" "," window_lines "${window_err}")
string(REGEX MATCHALL "[^\n]*audio[^\n]*" audio "${window_lines}")
list(LENGTH audio audioLines)
if(audioLines GREATER 1)
  message(FATAL_ERROR "expected at most one line about sound, got:\n${window_err}")
endif()
expect_no_match(window "\n${window_err}" "\n[^f\n][^\n]*|\nf[^i][^\n]*")

# The headless demo tells the missions as they go and ends pointing to the window and the pictures.
run(demo 0 --headless --demo)
expect_match(demo "${demo_out}" "Mission 1 / [0-9]+ starts: [0-9]+:[0-9][0-9] on the clock")
expect_match(demo "${demo_out}" "Mission 1 / [0-9]+ done with [0-9]+:[0-9][0-9] left: [1-3] stars?")
expect_match(demo "${demo_out}" "the water cannon")
expect_match(demo "${demo_out}" "--demo")
expect_match(demo "${demo_out}" "--screenshot")
expect_no_match(demo "${demo_out}" "\n[A-Za-z_.]+ = |passed|failed")
expect_match(demo "${demo_err}" "^$")

# The figures the game reports itself: a frame log of a headless run, one line a frame under the header,
# and a short bench that drives offscreen and prints its frame rate.
run(frame_log 0 --headless --scene W0 --seconds 0.5 --frame-log ${WORK}/frames.csv)
file(STRINGS ${WORK}/frames.csv frame_lines)
list(LENGTH frame_lines frame_count)
list(GET frame_lines 0 frame_header)
expect_match(frame_log "${frame_header}" "^frame,time_s,frame_ms,logic_ms,physics_ms,physics_steps,draw_ms,swap_ms")
if(frame_count LESS 31)
  message(FATAL_ERROR "frame_log: expected a header and half a second of frames, got ${frame_count} lines")
endif()
run(frame_log_folder 1 --headless --scene W0 --seconds 0.1 --frame-log ${WORK})
expect_match(frame_log_folder "${frame_log_folder_err}" "^firecrew: cannot write the frame log ")
run(render_scale 2 --render-scale 2)
expect_match(render_scale "${render_scale_err}" "^firecrew: --render-scale needs a share of the resolution from 0.25 to 1, not \"2\"")
run(bench 0 --bench --seconds 0.5 --size 320x180)
expect_match(bench "${bench_out}" "firecrew bench: the first mission's drive at 320x180, [0-9]+ frames")
expect_match(bench "${bench_out}" "frame rate: median [0-9.]+ fps, 1% low [0-9.]+ fps, worst frame [0-9.]+ ms")
expect_match(bench "${bench_out}" "peak memory [0-9]+ MB, CPU [0-9]+ %")
expect_match(bench "${bench_out}" "launch to the main menu drawn: [0-9.]+ s")
expect_match(bench "${bench_out}" "main menu at the frame cap: CPU [0-9.]+ % of one core, [0-9]+ of [0-9]+ frames drawn")
expect_match(bench "${bench_out}" "garage at the frame cap: CPU [0-9.]+ % of one core, [0-9]+ of [0-9]+ frames drawn")

# What a player hears of a mission: the whole mix as a WAV file and how loud it gets, never clipping.
run(sound 0 --autopilot --mission 1 --sound-out ${WORK}/mission1.wav)
expect_match(sound "${sound_out}" "\n[0-9.]+ s of sound in [^\n]*mission1.wav: peaks at -[0-9.]+ dBFS, loudness -[0-9.]+ dBFS, no clipped samples\n")
file(SIZE ${WORK}/mission1.wav soundBytes)
if(soundBytes LESS 882000)
  message(FATAL_ERROR "mission1.wav holds ${soundBytes} bytes, less than 10 s of 16-bit stereo at 22050 Hz")
endif()
run(nosound 2 --autopilot --mission 1 --sound-out ${WORK}/missing/mission1.wav)
expect_match(nosound "${nosound_err}" "^firecrew: --sound-out [^\n]*missing/mission1.wav: there is no folder [^\n]*missing\n$")
# A scenario's sound the same way: the intro, a second of it. Nothing else takes the option.
run(lone_sound 2 --headless --sound-out ${WORK}/lone.wav)
expect_match(lone_sound "${lone_sound_err}" "^firecrew: --sound-out goes with --autopilot or --scenario \\(see firecrew --help\\)\n$")
file(WRITE ${WORK}/intro.scenario "pref clear\nload W0\nwait 1\n")
run(intro_sound 0 --headless --scenario ${WORK}/intro.scenario --sound-out ${WORK}/intro.wav)
expect_match(intro_sound "${intro_sound_out}" "\n1\\.[0-9] s of sound in [^\n]*intro.wav: peaks at -[0-9.]+ dBFS")
# A file that cannot be made once the run is over (here a folder's name) is an error too, never a silence.
run(intro_nosound 1 --headless --scenario ${WORK}/intro.scenario --sound-out ${WORK})
expect_match(intro_nosound "${intro_nosound_err}" "^firecrew: no sound written: cannot create [^\n]*\n$")
file(REMOVE_RECURSE ${WORK})
