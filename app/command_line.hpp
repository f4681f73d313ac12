#pragma once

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
  double seconds = 0.0;    // headless: run this long (0: the demo's own length, or 10 s)
  std::string eventsFile;  // headless: write the event log here at the end
  std::optional<std::string> platform;
  std::optional<std::string> language;
  int languageColumn = -1;  // the localization column of `language`, once checked against the data
  std::optional<unsigned long long> seed;
  int width = 1280;
  int height = 720;

  // False with the reason when an argument is not understood.
  bool Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};

}  // namespace firecrew
