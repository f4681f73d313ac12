#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace firecrew {

// What the executable was asked to do, from its command line.
struct CommandLine {
  std::string program = "firecrew";  // how the executable was started, for the hints it prints
  bool headless = false;
  bool demo = false;
  bool verbose = false;
  bool fullscreen = false;
  bool help = false;
  std::string scenario;
  std::string dataDir;
  std::string assetsDir;
  std::string scene;       // start in this scene instead of the start scene
  std::string screenshot;  // write a PNG of the frame at `at` seconds, then quit
  double at = 0.0;
  double seconds = 0.0;      // headless: run this long (0: the demo's own length, or 10 s)
  std::string eventsFile;    // headless: write the event log here at the end
  size_t eventLimit = 0;     // keep only about the newest this many events; 0: every one
  std::string frameLog;      // write every frame's time, its parts and its draw statistics here
  bool bench = false;        // drive the first mission in a window and print the frame rate
  float renderScale = 0.0f;  // above 0: draw the world at this share of the resolution
  std::optional<std::string> platform;
  std::optional<std::string> language;
  int languageColumn = -1;  // the localization column of `language`, once checked against the data
  std::optional<unsigned long long> seed;
  int width = 1280;
  int height = 720;
  // The autopilot plays missions (--autopilot) or proves each one finishable (--validate).
  bool autopilot = false;
  bool validate = false;
  int mission = -1;  // 0-based index; -1: every mission of the world in turn
  std::string world = "W0";
  bool worldGiven = false;  // --world named one (the validator then plays only that world)
  bool helicopter = false;
  std::string recordFile;  // the autopilot's inputs as a scenario script
  std::string soundFile;   // what a player hears of the autopilot's mission, as a WAV file
  int jobs = 0;            // parallel plays of the validator; 0: one for each core this process may use
  bool sample = false;     // the validator plays one mission of each kind per world, and the last
  bool report = false;     // one machine-readable line per mission (the validator's own children)

  // False with the reason when an argument is not understood.
  bool Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};

}  // namespace firecrew
