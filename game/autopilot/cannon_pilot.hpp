#pragma once

#include <string>

#include "engine/scene/object.hpp"
#include "game/autopilot/water_aim.hpp"

namespace fc {
class Transform;
}

namespace game {

class AutopilotHands;
class AutopilotView;
class FireScript;

// The autopilot at the water cannon: it turns the turret with the on-screen stick onto the burning
// vehicle fire that is quickest to face, throws water at it with the fire button while the aim holds,
// corrects by where the drops fall, and moves on until none burns. The same hands work the
// helicopter's cannon from its hover.
class CannonPilot {
 public:
  void Aim(AutopilotView& view, AutopilotHands& hands, float dt);
  const std::string& blocked() const { return blocked_; }
  // Something worth saying about the aim, for whoever reads why a mission failed.
  const std::string& trouble() const { return trouble_; }

 private:
  FireScript* Pick(AutopilotView& view, const fc::Transform& nozzle) const;

  WaterAim aim_;
  fc::Ref<FireScript> target_;
  std::string blocked_;
  std::string trouble_;
  // What the stick has shown of the cannon's reach: the highest and lowest pitch it came to.
  float maxPitch_ = 1.2f;
  float minPitch_ = -1.2f;
  float lastPitch_ = 0.0f;
  float pinnedFor_ = 0.0f;
  int lastHealth_ = 0;
  float firingFor_ = 0.0f;
};

}  // namespace game
