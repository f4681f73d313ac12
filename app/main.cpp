#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.hpp"
#include "app/game_app.hpp"

int main(int argc, char** argv) {
  firecrew::CommandLine commandLine;
  std::string error;
  if (!commandLine.Parse(argc, argv, error)) {
    std::fprintf(stderr, "firecrew: %s\n%s", error.c_str(), firecrew::CommandLine::Usage());
    return 2;
  }
  if (commandLine.help) {
    std::fputs(firecrew::CommandLine::Usage(), stdout);
    return 0;
  }
  if (!commandLine.scenario.empty()) return firecrew::RunScenarioMode(commandLine);
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool hasDisplay = (display && *display) || (wayland && *wayland);
  // A screenshot is drawn offscreen when there is no display, so it goes through the windowed path.
  if (!commandLine.screenshot.empty()) return firecrew::RunWindowed(commandLine);
  if (commandLine.headless || !hasDisplay) return firecrew::RunHeadless(commandLine);
  return firecrew::RunWindowed(commandLine);
}
