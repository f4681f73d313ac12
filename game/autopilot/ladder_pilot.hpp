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

// The autopilot at the aerial ladder: it swings the boom with the on-screen stick until, seen from the
// turntable, it points at a window waiting for it, one after another, the nearest turn first, and runs
// the sections out with the extend button. The ladder counts a window its tip points at once run out to
// the end, or short of the end from close by; a window nearer than full length would swallow the tip
// (whose ray then sees nothing), so there the sections stop, or draw back, just short of it.
class LadderPilot {
 public:
  void Work(AutopilotView& view, AutopilotHands& hands, float dt);
  const std::string& blocked() const { return blocked_; }

 private:
  fc::GameObject* Pick(AutopilotView& view, glm::vec3 tip, glm::vec3 forward) const;

  fc::Ref<fc::GameObject> target_;
  std::string blocked_;
  glm::vec3 lastTip_{0.0f};
  float aimedFor_ = 0.0f;
  float lastPitch_ = 0.0f;
  float pinnedFor_ = 0.0f;
  float maxPitch_ = 1.2f;
};

}  // namespace game
