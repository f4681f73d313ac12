#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/autopilot/drive_button_model.hpp"
#include "game/autopilot/route.hpp"

namespace game {

class AutopilotHands;
class AutopilotView;
class NavigationGrid;
class WorldFootprints;

// The autopilot at the wheel of a fire engine: it lays a route over the streets from the truck to the
// site, then steers along it keeping to the right, holds a speed that the bends ahead allow, brakes for
// traffic in its way, backs out when it is stuck, and drives into the destination point. It works the
// five drive buttons only.
class DrivePilot {
 public:
  // One frame at the wheel (dt: the frame's seconds).
  void Drive(AutopilotView& view, AutopilotHands& hands, float dt);
  // Every button let go.
  void Release(AutopilotView& view, AutopilotHands& hands);

  // Why the truck cannot go on; empty while it can.
  const std::string& blocked() const { return blocked_; }
  const Route& route() const { return route_; }

  // How far the truck may come to something solid, beyond its own half width, metres.
  static constexpr float kClearance = 0.35f;
  // How far right of the middle of its way the truck keeps, where the road is wide enough.
  static constexpr float kLaneOffset = 2.0f;

 private:
  bool Plan(AutopilotView& view, bool aroundTraffic);
  glm::vec2 StopPoint(AutopilotView& view) const;
  void Measure(AutopilotView& view);
  float SpeedAllowed(float progress) const;
  float TrafficLimit(AutopilotView& view, glm::vec2 position) const;
  void Steer(AutopilotView& view, AutopilotHands& hands, float want, float dt);
  void Pedals(AutopilotView& view, AutopilotHands& hands, int pedal, float dt);
  std::string WhatHolds(AutopilotView& view) const;

  bool planned_ = false;
  bool measured_ = false;
  float halfWidth_ = 1.2f;
  float halfLength_ = 3.0f;
  float ground_ = 0.0f;
  Route route_;
  // Where in the destination point to stop: the site moved sideways toward the work there (the fires,
  // the windows), as far as still lets the truck's body touch the point.
  glm::vec2 stopAt_{0.0f};
  float progress_ = 0.0f;
  std::string blocked_;
  DriveButtonModel left_;
  DriveButtonModel right_;
  // Seconds spent pushing without moving, and the backing out under way.
  float stuckFor_ = 0.0f;
  float backingFor_ = 0.0f;
  float backingSteer_ = 0.0f;
  int recoveries_ = 0;
  float bestRemaining_ = 1e9f;
  float sinceProgress_ = 0.0f;
  float sinceTraffic_ = 0.0f;
  float waitingFor_ = 0.0f;
  float stuckBehind_ = 0.0f;
  float edgeOnFor_ = 0.0f;
  float clock_ = 0.0f;
};

}  // namespace game
