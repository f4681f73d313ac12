/*
 * Turns the program's arguments into the fields of CommandLine and holds the help text for them.
 * Parse goes through the arguments once, from left to right: a flag sets a bool, other options
 * take the next argument as their value, and the first problem ends the pass with false and a
 * sentence in the error. Fields are set as their options are met, so a failed parse leaves the
 * earlier ones changed, and a repeated option keeps its last value. Whether options make sense
 * together is not checked here.
 */
#include "app/command_line.hpp"

#include <cstdlib>
#include <cstring>

#include "engine/core/application.hpp"

namespace firecrew {

// One string literal joined from its pieces, so the caller has nothing to free. It contains a bare
// percent sign (1% low), so print it as data and not as a printf format. Nothing ties it to Parse:
// a new option, or a changed default or range, has to be entered in both places by hand.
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
         "  --seconds SECONDS       how long to run (headless, windowed, or a shorter --bench)\n"
         "  --events FILE           headless: write the event log as JSON lines at the end\n"
         "  --event-limit N         keep only about the newest N events (a soak's hours of play); a\n"
         "                          script's event checks and --events see no older ones\n"
         "  --frame-log FILE        write each frame's time, its parts (logic, physics, draw, swap) and\n"
         "                          what it drew to FILE, as comma-separated values (headless, windowed,\n"
         "                          --bench, --autopilot)\n"
         "  --render-scale S        draw the 3D view at S (0.25..1) of the resolution, the HUD at all of\n"
         "                          it (default: the graphics level's, lowered live on a slow machine)\n"
         "  --bench                 play from the start through the menu to the first mission's drive in\n"
         "                          a window; print the drive's frame rate as fast as it draws (median,\n"
         "                          1% low, worst), peak memory, CPU, the launch to the main menu and the\n"
         "                          CPU of the screens left still at the frame cap\n"
         "  --platform NAME         android, ios or desktop (what the game is told it runs on)\n"
         "  --language NAME         play this run in that language, whatever is saved (English,\n"
         "                          Russian, ...; a name the game does not have lists those it has)\n"
         "  --seed N                seed of the engine's random numbers\n"
         "  --size WxH              window size (default 1280x720)\n"
         "  --fullscreen            open fullscreen\n"
         "  --verbose               print every recorded event as it happens\n"
         "  --autopilot             the autopilot plays (headless without a display): every mission of the\n"
         "                          world in turn, or the one of --mission; per mission the outcome, the\n"
         "                          time left, the stars and the wall time\n"
         "  --mission N             the mission to play, counted from 1\n"
         "  --world NAME            W0 (the village, the default) or WorldCity\n"
         "  --helicopter            fly the helicopter instead of driving the first fire engine\n"
         "  --record FILE           write the autopilot's inputs as a scenario script that replays the play\n"
         "  --sound-out FILE        with --autopilot or --scenario: write what a player hears as a WAV\n"
         "                          (played headless) and print how loud the mix gets\n"
         "  --validate              the autopilot plays every mission of every world, in parallel, and "
         "prints\n"
         "                          a table; exits 1 when the fire engine cannot finish one with three "
         "stars\n"
         "  --jobs N                parallel plays of --validate (default: one a core)\n"
         "  --sample                --validate plays, in each world, the first mission of each set of\n"
         "                          phases and the last mission (the quick check of every commit)\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
  // An empty argument list or an empty first argument leaves the program's name at its default.
  if (argc > 0 && argv[0] && *argv[0]) program = argv[0];
  for (int i = 1; i < argc; ++i) {
    // A copy, so that messages still name the option after the helpers below have moved on to its
    // value.
    std::string arg = argv[i];
    // Takes the next argument, whatever it looks like, and moves the loop past it: in --world
    // --headless the world is named --headless and the flag is not set. An option at the end of
    // the line has no value and fails.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // The whole text must be a number that is not negative. The end pointer shows how far strtod
    // got: 0.5 is read to its end, 12s stops at the s and is refused, and an empty text leaves the
    // pointer at the start.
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
    // Holds a value that has to be checked or converted before it reaches its field.
    std::string text;
    // Options are compared as whole words, so a value must be a separate argument: --seed=5
    // matches no branch and ends as an unknown option.
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--demo") {
      demo = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else if (arg == "--autopilot") {
      autopilot = true;
    } else if (arg == "--validate") {
      validate = true;
    } else if (arg == "--sample") {
      sample = true;
    } else if (arg == "--helicopter") {
      helicopter = true;
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--world") {
      if (!value(world)) return false;
      // Tells a world named by the user from the default, even when both are the same name.
      worldGiven = true;
    } else if (arg == "--record") {
      if (!value(recordFile)) return false;
    } else if (arg == "--sound-out") {
      if (!value(soundFile)) return false;
    } else if (arg == "--mission" || arg == "--jobs" || arg == "--event-limit") {
      // Three options share one check for a whole number from 1 to 100000. 2.5 stops at the point
      // and is refused, as is 0. A number too big for long comes back from strtol as the largest
      // long and fails the upper limit, which also keeps the casts below within int.
      if (!value(text)) return false;
      char* end = nullptr;
      const long n = std::strtol(text.c_str(), &end, 10);
      if (end == text.c_str() || *end || n < 1 || n > 100000) {
        error = arg + " needs a whole number from 1, not \"" + text + "\"";
        return false;
      }
      // Only the mission is shifted, from counting from 1 to an index from 0: --mission 3 stores
      // 2. The other two keep the number as typed.
      if (arg == "--mission")
        mission = static_cast<int>(n) - 1;
      else if (arg == "--jobs")
        jobs = static_cast<int>(n);
      else
        eventLimit = static_cast<size_t>(n);
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a wrong option later on the line still makes the call fail.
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
    } else if (arg == "--frame-log") {
      if (!value(frameLog)) return false;
    } else if (arg == "--bench") {
      bench = true;
    } else if (arg == "--render-scale") {
      double scale = 0.0;
      if (!value(text)) return false;
      char* end = nullptr;
      scale = std::strtod(text.c_str(), &end);
      // The range is written as a negated test so that it also refuses nan, which strtod accepts:
      // each comparison with it is false, so the negation is true. With scale < 0.25 || scale >
      // 1.0 it would pass.
      if (end == text.c_str() || *end || !(scale >= 0.25 && scale <= 1.0)) {
        error = "--render-scale needs a share of the resolution from 0.25 to 1, not \"" + text + "\"";
        return false;
      }
      renderScale = static_cast<float>(scale);
    } else if (arg == "--at") {
      if (!number(at)) return false;
    } else if (arg == "--seconds") {
      if (!number(seconds)) return false;
    } else if (arg == "--platform") {
      if (!value(text)) return false;
      fc::Platform parsed;
      // The parsed value only proves that the name is known; the field keeps the text itself.
      if (!fc::Application::ParsePlatform(text, parsed)) {
        error = "unknown platform \"" + text + "\"; the platforms are android, ios and desktop";
        return false;
      }
      platform = text;
    } else if (arg == "--language") {
      if (!value(text)) return false;
      // Any name is accepted at this point; it is not compared with a list of languages here.
      language = text;
    } else if (arg == "--seed") {
      if (!value(text)) return false;
      char* end = nullptr;
      // Base 10 only: 0x10 stops at the x and is refused. A seed of 0 still counts as given, since
      // the field records whether it was set apart from its value.
      seed = std::strtoull(text.c_str(), &end, 10);
      if (end == text.c_str() || *end) {
        error = "--seed needs a whole number";
        return false;
      }
    } else if (arg == "--size") {
      if (!value(text)) return false;
      // sscanf returns how many numbers it read: 640x480 gives 2, while 640 alone gives 1 and is
      // refused. Each side must be at least 64. The numbers go straight into the fields, so width
      // and height may have changed even when the size is refused.
      if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
        error = "--size needs WIDTHxHEIGHT, e.g. 1280x720";
        return false;
      }
    } else {
      // Reached by stray words as well as misspelt options, since no argument is taken without an
      // option before it.
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace firecrew
