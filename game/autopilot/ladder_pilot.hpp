#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"

namespace fc {
class GameObject;
}

namespace game {

class AutopilotHands;
class AutopilotView;

// The autopilot at the aerial ladder: it runs the ladder out to full length with the extend button and
// swings the boom with the on-screen stick until its tip points at a window waiting for it, one after
// another, the nearest turn first. The ladder counts a window reached when its tip, run out to the
// end, points at it from close enough.
class LadderPilot {
 public:
  void Work(AutopilotView& view, AutopilotHands& hands, float dt);
  const std::string& blocked() const { return blocked_; }

 private:
  fc::GameObject* Pick(AutopilotView& view, glm::vec3 tip, glm::vec3 forward) const;

  fc::Ref<fc::GameObject> target_;
  std::string blocked_;
  glm::vec3 lastTip_{0.0f};
  float stillFor_ = 0.0f;
  float aimedFor_ = 0.0f;
  float lastPitch_ = 0.0f;
  float pinnedFor_ = 0.0f;
  float maxPitch_ = 1.2f;
};

}  // namespace game
