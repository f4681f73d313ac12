#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace game {

class AutopilotHands;
class AutopilotView;
class WorldFootprints;

// The autopilot at the helicopter's controls: the gas and brake pedals raise and lower the engine force
// (it counts the frames it holds them, as a pilot feels the rotors), so it climbs to a height clear of
// the roofs on the way and holds it; the stick turns the nose toward the site and pushes on, easing off
// as the site comes near, until the helicopter flies into the destination column. The cannon pilot works
// the cannon from the hover there.
class HeliPilot {
 public:
  HeliPilot();
  ~HeliPilot();

  void Fly(AutopilotView& view, AutopilotHands& hands, float dt);
  const std::string& blocked() const { return blocked_; }

  // The engine force a frame of gas adds and a frame of brake takes, as the helicopter answers them.
  static constexpr float kGasStep = 0.1f;
  static constexpr float kBrakeStep = 0.12f;

 private:
  // The height to fly the rest of the way at: clear of the tallest thing beside it.
  float CruiseHeight(AutopilotView& view, glm::vec2 from, glm::vec2 to);

  std::string blocked_;
  float clock_ = 0.0f;
  // The engine force as the pedals have set it.
  float engineForce_ = 0.0f;
  int pedal_ = 0;
  float cruise_ = -1.0f;
  float sinceLook_ = 0.0f;
  // The world's solids, read once: they stand still.
  std::unique_ptr<WorldFootprints> world_;
  float heightError_ = 0.0f;
  float lastYaw_ = 0.0f;
  bool airborne_ = false;
  float bestDistance_ = 1e9f;
  float sinceCloser_ = 0.0f;
};

}  // namespace game
