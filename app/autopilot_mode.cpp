/*
 * Plays one mission or all missions of a world with the autopilot and turns each outcome into a
 * printed line and the exit status. RunAutopilot checks the world and the mission number, then
 * calls PlayMission once a mission. PlayMission has a scenario runner carry out a short set-up
 * script on a new engine with a temporary save. The frame hook it installs steps the engine, then
 * lets the autopilot act on that frame, and returns false to stop. The hook and the code after the
 * run share the frame count, the recording and the error text.
 */
#include "app/autopilot_mode.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/demo_narrator.hpp"
#include "app/frame_log.hpp"
#include "app/game_app.hpp"
#include "app/game_scenario_driver.hpp"
#include "app/mission_catalog.hpp"
#include "engine/audio/sound_capture.hpp"
#include "engine/engine.hpp"
#include "engine/register_engine_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scenario/scenario_parser.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/storage/data_directory.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/input_recording.hpp"
#include "game/missions/mission_script.hpp"

namespace firecrew {

namespace {

using Clock = std::chrono::steady_clock;

// Game seconds a mission may take beyond its countdown before the run is given up as hung.
constexpr double kGrace = 30.0;

// Whole seconds as minutes and two-digit seconds: 65 gives 1:05. A negative count has no clock
// form and prints as a question mark.
std::string ClockText(int seconds) {
  if (seconds < 0) return "?";
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

// The lines that set the game up as the player left it: a fresh save at that mission, the chosen
// vehicle (and the helicopter flag the garage sets with it), then the world.
std::vector<std::string> SetupLines(const CommandLine& commandLine, const MissionPlay& play) {
  // The order matters: the clear would wipe the mission and vehicle if it came after them, and the
  // load comes last so that the world starts with all of it in place. The mission is written as
  // its index from 0.
  std::vector<std::string> lines;
  if (commandLine.seed) lines.push_back("seed " + std::to_string(*commandLine.seed));
  lines.push_back("pref clear");
  lines.push_back("pref int cMission " + std::to_string(play.mission));
  lines.push_back("pref int playerCCar " + std::string(play.helicopter ? "5" : "0"));
  lines.push_back(std::string("set static.MyGameManager.helicopter ") + (play.helicopter ? "true" : "false"));
  lines.push_back("load " + play.world);
  return lines;
}

// What the replay checks at its end: the same result as the play.
std::vector<std::string> EndChecks(const game::AutopilotResult& r) {
  using O = game::AutopilotResult::Outcome;
  // Written from the result of the play, so a lost mission gets a replay that passes when it is
  // lost again. The default case covers a play that was cut off: the replay then expects the
  // mission not to be done.
  std::vector<std::string> checks;
  switch (r.outcome) {
    case O::Done:
      checks.push_back("expect MissionScript.doneMission == true");
      checks.push_back("expect MissionScript.missionMoney == " + std::to_string(r.stars));
      break;
    case O::Failed:
      checks.push_back("expect panelMissionF.active == true");
      break;
    default:
      checks.push_back("expect MissionScript.doneMission == false");
      break;
  }
  return checks;
}

}  // namespace

// An early return, for a script that does not parse or a missing data directory, leaves the result
// at its defaults, writes no recording and says why in the error.
MissionPlayed PlayMission(const CommandLine& commandLine, const MissionPlay& play, bool window,
                          DemoNarrator* narrator, const std::string& recordFile, const std::string& soundFile,
                          FrameLog* frameLog) {
  MissionPlayed played;
  const Clock::time_point began = Clock::now();
  game::InputRecording recording;
  recording.AddSetup("# " + play.world + " mission " + std::to_string(play.mission + 1) +
                     " played by the autopilot" + (play.helicopter ? " in the helicopter" : "") +
                     "; replay with firecrew --scenario FILE");
  const std::vector<std::string> setup = SetupLines(commandLine, play);
  // The recording gets the very lines that the script below runs, so a replay starts from the same
  // state as this play.
  for (const std::string& line : setup) recording.AddSetup(line);

  std::string script;
  for (const std::string& line : setup) script += line + "\n";
  // The frames run inside one long wait; the frame hook ends it when the autopilot is done.
  script += "wait 100000\n";
  fc::ScenarioParser::Result parsed = fc::ScenarioParser::Parse(script);
  if (!parsed.ok()) {
    played.error = "the autopilot's set-up did not parse";
    return played;
  }

  GameScenarioDriver driver(AssetsDir(commandLine) + "/input/bindings.json");
  fc::ScenarioOptions options = ScenarioOptionsFor(commandLine, driver);
  options.headless = !window;
  fc::DataDirectoryResult data = fc::DataDirectory::CreateTemporary();
  if (!data.ok()) {
    played.error = data.error;
    return played;
  }
  {
    // This block ends the engine's life before the temporary directory it works in is removed.
    // Sound capture, autopilot and runner are declared after the engine and so are destroyed
    // before it.
    fc::EngineOptions engineOptions;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.dataDir = data.directory.path().string();
    engineOptions.headless = !window;
    fc::Engine engine(engineOptions);
    fc::RegisterEngineTypes();
    options.configure(engine);
    if (window) AddWindow(engine, commandLine);
    std::unique_ptr<fc::SoundCapture> capture;
    if (!soundFile.empty()) {
      // Sound that cannot be captured does not stop the play: the reason is kept and the mission
      // runs without it.
      std::string error;
      capture = fc::SoundCapture::Start(engine, error);
      if (!capture) played.soundError = "no sound written: " + error;
    }

    // Without a record file the autopilot gets no recording to write to. The object still exists,
    // so the frame hook and the code after the run can use it without a test.
    game::Autopilot autopilot(recordFile.empty() ? nullptr : &recording);
    long long frames = 0;
    Clock::time_point due = Clock::now();
    // The hook holds references to locals of this block, so it must not be called once the block
    // has ended. It has to be set before the runner is given the options.
    options.runFrame = [&](fc::Engine& e, double step) {
      const Clock::time_point frameBegin = Clock::now();
      e.RunFrame(step);
      if (frameLog != nullptr) {
        const Clock::time_point frameEnd = Clock::now();
        FrameRecord r = RecordOf(e, e.GetSystem<fc::RenderSystem>());
        r.frame = frames;
        r.time = std::chrono::duration<double>(frameEnd - began).count();
        r.frameSeconds = std::chrono::duration<double>(frameEnd - frameBegin).count();
        frameLog->Write(r);
      }
      if (capture) capture->Advance(step);
      ++frames;
      // The count goes up before the autopilot acts, so its inputs are stamped with the number of
      // frames already run: those chosen after the first frame carry 1. The frame log above uses
      // the count before the step, so its first frame is 0.
      recording.SetFrame(frames);
      autopilot.Act(e, static_cast<float>(step));
      if (narrator) narrator->Observe(e);
      if (window) {
        // Each frame moves the due time on by one step. A frame that overruns resets it to now, so
        // lost time is dropped instead of being made up in a burst: at a step of 16.7 ms, a 40 ms
        // frame would otherwise leave 23.3 ms to catch up.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
        const Clock::time_point now = Clock::now();
        if (due > now)
          std::this_thread::sleep_until(due);
        else
          due = now;
      }
      // There may be no mission object yet, and then the limit is 600 + 30 = 630 s. With a
      // star1Time of 100 it is 100 * 1.25 + 30 = 155 s of game time. It is worked out again after
      // each frame, so it follows the mission once that exists.
      const game::MissionScript* mission = game::MissionScript::cMission.get();
      const double limit = (mission ? mission->star1Time * 1.25 : 600.0) + kGrace;
      if (e.time().time() > limit && !autopilot.finished()) {
        played.error =
            "the mission neither ended nor failed in " + std::to_string(static_cast<int>(limit)) + " s";
        return false;
      }
      return !autopilot.finished() && !e.application().quitRequested();
    };
    std::ostringstream out;
    fc::ScenarioRunner runner(engine, options, "autopilot", out);
    runner.Run(parsed.commands);
    // The runner's output serves as the error only if the hook has not already set the more exact
    // time limit message.
    if (runner.failed() > 0 && played.error.empty()) played.error = out.str();
    played.result = autopilot.result();
    played.gameSeconds = engine.time().time();
    recording.Finish(frames, EndChecks(played.result));
    if (capture) {
      // WriteSound fills the line whether it succeeds or not; its return value picks which of the
      // two fields receives it.
      std::string line;
      (WriteSound(capture->clip(), soundFile, line) ? played.sound : played.soundError) = line;
    }
  }
  if (data.directory.temporary()) data.directory.Remove();
  // Covers the set-up, the engine's start and its teardown as well as the play, but not the
  // writing of the recording.
  played.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
  // A play that failed or ran out of time is recorded too. A file that cannot be opened shows in
  // the stream's state here, and its message replaces an earlier error.
  if (!recordFile.empty()) {
    std::ofstream file(recordFile);
    file << recording.Text();
    if (!file) played.error = "cannot write " + recordFile;
  }
  return played;
}

std::string DescribePlay(const MissionPlay& play, const MissionPlayed& played) {
  std::string line = play.world + " mission " + std::to_string(play.mission + 1) + " (" +
                     (play.helicopter ? "helicopter" : "fire engine") + "): ";
  const game::AutopilotResult& r = played.result;
  // The error makes the line only while the outcome is still Playing. A play that reached an
  // outcome is described by that outcome.
  if (!played.error.empty() && r.outcome == game::AutopilotResult::Outcome::Playing) {
    line += "not played: " + played.error;
  } else {
    line +=
        std::string(game::AutopilotResult::Name(r.outcome)) + " with " + ClockText(r.secondsLeft) + " left";
    if (r.outcome == game::AutopilotResult::Outcome::Done)
      line += ", " + std::to_string(r.stars) + (r.stars == 1 ? " star" : " stars");
    if (!r.reason.empty()) line += ": " + r.reason;
  }
  char wall[48];
  std::snprintf(wall, sizeof wall, " (%.1f s for %.0f s of play)", played.wallSeconds, played.gameSeconds);
  return line + wall;
}

// Returns 2 when nothing could be started (unknown world, bad mission number, frame log not
// opened), 1 when a mission was not done with three stars or when sound or log failed, and 0
// otherwise.
int RunAutopilot(const CommandLine& commandLine, bool window) {
  const WorldMissions world = MissionCatalog::Read(AssetsDir(commandLine), commandLine.world);
  if (!world.exists) {
    std::fprintf(stderr, "firecrew: there is no world \"%s\" in this build\n", commandLine.world.c_str());
    return 2;
  }
  if (!world.error.empty()) {
    std::fprintf(stderr, "firecrew: %s\n", world.error.c_str());
    return 2;
  }
  const int count = static_cast<int>(world.missions.size());
  // The mission is an index from 0 and the message turns it back into the number typed: with 9
  // missions, --mission 10 arrives as 9 and is refused as 10.
  if (commandLine.mission >= count) {
    std::fprintf(stderr, "firecrew: %s has %d missions, not %d\n", commandLine.world.c_str(), count,
                 commandLine.mission + 1);
    return 2;
  }
  // A negative mission means that none was chosen, so the whole list is played. An empty list
  // gives a last index of -1 and the loop does not run.
  const int first = commandLine.mission >= 0 ? commandLine.mission : 0;
  const int last = commandLine.mission >= 0 ? commandLine.mission : count - 1;
  // One file for the whole run: each mission's frames count again from 0.
  FrameLog frameLog;
  if (std::string error; !commandLine.frameLog.empty() && !frameLog.Open(commandLine.frameLog, error)) {
    std::fprintf(stderr, "firecrew: %s\n", error.c_str());
    return 2;
  }
  int status = 0;
  for (int m = first; m <= last; ++m) {
    MissionPlay play{commandLine.world, m, commandLine.helicopter};
    DemoNarrator narrator(std::cout);
    const bool narrate = window || commandLine.verbose;
    // The recording and the sound go to one file each, so only the first mission played gets the
    // names; later ones would overwrite it.
    const MissionPlayed played = PlayMission(commandLine, play, window, narrate ? &narrator : nullptr,
                                             m == first ? commandLine.recordFile : std::string(),
                                             m == first ? commandLine.soundFile : std::string(),
                                             frameLog.isOpen() ? &frameLog : nullptr);
    const game::AutopilotResult& r = played.result;
    if (commandLine.report) {
      // One line a mission for the validator: fields separated by tabs.
      std::printf("RESULT\t%s\t%d\t%s\t%s\t%d\t%d\t%.3f\t%.1f\t%s\n", play.world.c_str(), m + 1,
                  play.helicopter ? "helicopter" : "fire engine",
                  played.error.empty() || r.outcome != game::AutopilotResult::Outcome::Playing
                      ? game::AutopilotResult::Name(r.outcome)
                      : "error",
                  r.secondsLeft, r.stars, played.wallSeconds, played.gameSeconds,
                  (r.reason.empty() ? played.error : r.reason).c_str());
    } else {
      std::printf("%s\n", DescribePlay(play, played).c_str());
    }
    if (!played.sound.empty()) std::printf("%s\n", played.sound.c_str());
    if (!played.soundError.empty()) {
      std::fprintf(stderr, "firecrew: %s\n", played.soundError.c_str());
      status = 1;
    }
    // Shows each mission's line as soon as it ends, even when the output is a pipe that would
    // otherwise be buffered until the end of the run.
    std::fflush(stdout);
    // One weak mission settles the exit status, but the remaining ones are still played and
    // reported.
    if (r.outcome != game::AutopilotResult::Outcome::Done || r.stars < 3) status = 1;
  }
  if (!frameLog.Close()) status = 1;
  return status;
}

}  // namespace firecrew
