#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line.hpp"
#include "game/autopilot/autopilot_result.hpp"

namespace firecrew {

class DemoNarrator;
class FrameLog;

// One mission for the autopilot: the world, the mission's index in its list, the vehicle.
struct MissionPlay {
  std::string world = "W0";
  int mission = 0;
  bool helicopter = false;
};

struct MissionPlayed {
  game::AutopilotResult result;
  double wallSeconds = 0.0;
  double gameSeconds = 0.0;
  // Set when the mission could not be played at all (the world did not load).
  std::string error;
  // With a sound file: its length and levels, or why it could not be made.
  std::string sound;
  std::string soundError;
};

// Plays one mission on a fresh engine and a fresh save, as if the player had reached it: the saved
// mission index and vehicle, then the world; the autopilot does the rest. In a window the play goes at
// the speed of the game, so that it can be watched. With `recordFile` the inputs are written there as a
// scenario script that replays the same play; with `soundFile` what a player hears is written there as a
// WAV file, and `MissionPlayed::sound` says how loud it got. With `frameLog` every frame's parts go there.
MissionPlayed PlayMission(const CommandLine& commandLine, const MissionPlay& play, bool window,
                          DemoNarrator* narrator, const std::string& recordFile,
                          const std::string& soundFile = {}, FrameLog* frameLog = nullptr);

// One line for a person: "W0 mission 3 (fire engine): done with 1:05 left, 3 stars (1.2 s)".
std::string DescribePlay(const MissionPlay& play, const MissionPlayed& played);

// --autopilot: the mission of --mission, or every mission of the world in turn.
int RunAutopilot(const CommandLine& commandLine, bool window);

}  // namespace firecrew
