#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autopilot_mode.hpp"
#include "app/bench.hpp"
#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "app/validator.hpp"
#include "engine/core/log.hpp"

namespace {

// Every message of the executable, its own and the engine's, begins with its name.
int Fail(const std::string& message) {
  std::fprintf(stderr, "firecrew: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fc::SetLogProgram("firecrew");
  firecrew::CommandLine commandLine;
  std::string error;
  if (!commandLine.Parse(argc, argv, error)) return Fail(error + " (see firecrew --help)");
  if (commandLine.help) {
    std::fputs(firecrew::CommandLine::Usage(), stdout);
    return 0;
  }
  if (std::string wrong = firecrew::CheckNames(commandLine); !wrong.empty()) return Fail(wrong);
  if (!commandLine.soundFile.empty() && !commandLine.autopilot && commandLine.scenario.empty())
    return Fail("--sound-out goes with --autopilot or --scenario (see firecrew --help)");
  // A mistyped folder is said before a whole mission is played for nothing.
  if (const std::filesystem::path folder = std::filesystem::path(commandLine.soundFile).parent_path();
      !folder.empty() && !std::filesystem::is_directory(folder))
    return Fail("--sound-out " + commandLine.soundFile + ": there is no folder " + folder.string());
  if (!commandLine.scenario.empty()) return firecrew::RunScenarioMode(commandLine);
  if (commandLine.validate) return firecrew::RunValidate(commandLine);
  // Without a display the bench draws offscreen.
  if (commandLine.bench) return firecrew::RunBench(commandLine);
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool hasDisplay = (display && *display) || (wayland && *wayland);
  // FIRECREW_HEADLESS=1 draws offscreen, where nobody would watch the demo or the autopilot.
  const char* offscreen = std::getenv("FIRECREW_HEADLESS");
  // The autopilot's sound taken to a file replaces the speakers, so that play is not watched either.
  const bool watched = hasDisplay && !commandLine.headless && !(offscreen && std::string(offscreen) == "1") &&
                       !(commandLine.autopilot && !commandLine.soundFile.empty());
  if (commandLine.autopilot) return firecrew::RunAutopilot(commandLine, watched);
  if (commandLine.demo) return firecrew::RunDemo(commandLine, watched);
  // A screenshot is drawn offscreen when there is no display, so it goes through the windowed path.
  if (!commandLine.screenshot.empty()) return firecrew::RunWindowed(commandLine);
  if (commandLine.headless || !hasDisplay) return firecrew::RunHeadless(commandLine);
  return firecrew::RunWindowed(commandLine);
}
