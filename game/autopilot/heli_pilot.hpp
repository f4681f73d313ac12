#pragma once

#include <string>

namespace game {

class AutopilotHands;
class AutopilotView;

// The autopilot at the helicopter's controls.
class HeliPilot {
 public:
  void Fly(AutopilotView& view, AutopilotHands& hands, float dt);
  const std::string& blocked() const { return blocked_; }

 private:
  std::string blocked_;
};

}  // namespace game
