#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace fc {

class Engine;
class ScenarioDriver;

// How a scenario run is set up. The executable fills in the game's part: the types to register, the
// systems to add and what `start` does.
struct ScenarioOptions {
  // Preferences, analytics and logs; empty makes a fresh temporary directory, removed after the run.
  std::string dataDir;
  // Scenes and templates; empty uses the game's assets.
  std::string assetsDir;
  // Called once on the new engine before the first command: register types, add systems.
  std::function<void(Engine&)> configure;
  // What `start` does: the executable's start. Returns an empty string or why it could not start.
  // Without it, `start` loads startScene.
  std::function<std::string(Engine&)> start;
  std::string startScene;
  // The parts outside the engine core (UI input, ads, calendar, renderer); nullptr answers that they are
  // not in this build.
  ScenarioDriver* driver = nullptr;
  // Failures, notes, `print` output and the totals; parse errors. Default: standard output and error.
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  // Without a window or a sound card (the default), or with the engine's devices: a script watched in a
  // window adds its render system in `configure`.
  bool headless = true;
  // Runs one frame of `step` seconds; false ends the run after it (the window was closed), and the
  // commands left are not carried out. Default: Engine::RunFrame. A watched run draws, paces the frames
  // to real time and observes the game here.
  std::function<bool(Engine&, double step)> runFrame;
};

// Reads and runs one script on a new engine, the executable's --scenario. Returns 0 when no check failed,
// 1 when one did, 2 when the script could not be read (nothing runs then).
int RunScenario(const std::string& file, const ScenarioOptions& options);

}  // namespace fc
