#pragma once

#include <string>

namespace game {

// How a mission played by the autopilot ended.
struct AutopilotResult {
  enum class Outcome {
    Playing,
    // The done panel came up.
    Done,
    // The failed panel came up.
    Failed,
    // The autopilot found no way on and stopped playing.
    Blocked,
  };
  Outcome outcome = Outcome::Playing;
  // The countdown when the mission ended, seconds.
  int secondsLeft = -1;
  // Stars lit on the done panel.
  int stars = 0;
  // Why it failed or stopped: the first thing that stood in the way.
  std::string reason;

  static const char* Name(Outcome o) {
    switch (o) {
      case Outcome::Playing:
        return "playing";
      case Outcome::Done:
        return "done";
      case Outcome::Failed:
        return "failed";
      case Outcome::Blocked:
        return "blocked";
    }
    return "?";
  }
};

}  // namespace game
