#include "app/command_line.hpp"

#include <cstdlib>
#include <cstring>

#include "engine/core/application.hpp"

namespace firecrew {

const char* CommandLine::Usage() {
  return "usage: firecrew [options]\n"
         "  --headless              run without a window or sound card, on the fixed 60 fps step\n"
         "  --demo                  play the built-in tour (headless when there is no display)\n"
         "  --scenario FILE         run a scenario script headless; exit 0 when every check passed\n"
         "  --data-dir DIR          where preferences, analytics and logs go (default: the user data dir)\n"
         "  --assets DIR            the game's data (default: the source tree's assets/)\n"
         "  --scene NAME            start in this scene (e.g. Sandbox, W0) instead of the start scene\n"
         "  --screenshot FILE       write a PNG of the frame at --at SECONDS, then quit\n"
         "  --at SECONDS            when to take the screenshot (default 0)\n"
         "  --seconds SECONDS       headless: how long to run\n"
         "  --events FILE           headless: write the event log as JSON lines at the end\n"
         "  --platform NAME         android, ios or desktop (what the game is told it runs on)\n"
         "  --language NAME         play this run in that language, whatever is saved (English,\n"
         "                          Russian, ...; a name the game does not have lists those it has)\n"
         "  --seed N                seed of the engine's random numbers\n"
         "  --size WxH              window size (default 1280x720)\n"
         "  --fullscreen            open fullscreen\n"
         "  --verbose               print every recorded event as it happens\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
  if (argc > 0 && argv[0] && *argv[0]) program = argv[0];
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto number = [&](double& out) {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      out = std::strtod(text.c_str(), &end);
      if (end == text.c_str() || *end || out < 0) {
        error = arg + " needs a number of seconds, not \"" + text + "\"";
        return false;
      }
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--demo") {
      demo = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--scenario") {
      if (!value(scenario)) return false;
    } else if (arg == "--data-dir") {
      if (!value(dataDir)) return false;
    } else if (arg == "--assets") {
      if (!value(assetsDir)) return false;
    } else if (arg == "--scene") {
      if (!value(scene)) return false;
    } else if (arg == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (arg == "--events") {
      if (!value(eventsFile)) return false;
    } else if (arg == "--at") {
      if (!number(at)) return false;
    } else if (arg == "--seconds") {
      if (!number(seconds)) return false;
    } else if (arg == "--platform") {
      if (!value(text)) return false;
      fc::Platform parsed;
      if (!fc::Application::ParsePlatform(text, parsed)) {
        error = "unknown platform \"" + text + "\"; the platforms are android, ios and desktop";
        return false;
      }
      platform = text;
    } else if (arg == "--language") {
      if (!value(text)) return false;
      language = text;
    } else if (arg == "--seed") {
      if (!value(text)) return false;
      char* end = nullptr;
      seed = std::strtoull(text.c_str(), &end, 10);
      if (end == text.c_str() || *end) {
        error = "--seed needs a whole number";
        return false;
      }
    } else if (arg == "--size") {
      if (!value(text)) return false;
      if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
        error = "--size needs WIDTHxHEIGHT, e.g. 1280x720";
        return false;
      }
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace firecrew
