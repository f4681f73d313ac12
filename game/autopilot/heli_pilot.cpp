#include "game/autopilot/heli_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/autopilot/world_footprints.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/helicopter_controller.hpp"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGravity = 9.81f;
// Lift fades to nothing at this height (the rotors' thin air).
constexpr float kLiftCeiling = 100.0f;
// Clear of the roofs by this much on the way, metres; never lower than the first, never higher than the
// second (the destination column's top is well above it).
constexpr float kClearance = 5.0f;
constexpr float kLowest = 10.0f;
constexpr float kHighest = 22.0f;
// The speed it flies at, m/s, and how far out it starts easing off, metres.
constexpr float kCruiseSpeed = 9.0f;
constexpr float kEaseOff = 12.0f;
// Seconds without coming closer to the site before it gives up.
constexpr float kLost = 20.0f;

float Wrap(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

std::string Place(glm::vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// Distance from p to the segment ab.
float ToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

}  // namespace

float HeliPilot::CruiseHeight(AutopilotView& view, glm::vec2 from, glm::vec2 to) const {
  // The tallest thing under the straight way there, and some air above it.
  float tallest = view.site().y;
  const WorldFootprints world = WorldFootprints::Read(view.engine());
  for (const WorldFootprints::Shape& shape : world.solids()) {
    if (shape.outline.empty()) continue;
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : shape.outline) centre += p;
    centre /= static_cast<float>(shape.outline.size());
    float radius = 0.0f;
    for (glm::vec2 p : shape.outline) radius = std::max(radius, glm::length(p - centre));
    if (ToSegment(centre, from, to) < radius + 6.0f) tallest = std::max(tallest, shape.top);
  }
  return std::clamp(tallest + kClearance, view.site().y + kLowest, view.site().y + kHighest);
}

void HeliPilot::Fly(AutopilotView& view, AutopilotHands& hands, float dt) {
  if (!blocked_.empty()) return;
  fc::Engine& engine = view.engine();
  DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get();
  fc::GameObject* heli = view.vehicle();
  if (!panel || !panel->gasButton || !panel->brakeButton || !heli) return;
  clock_ += dt;

  // What the pedals did over the frame just run.
  if (pedal_ > 0) engineForce_ += kGasStep;
  if (pedal_ < 0) engineForce_ = std::max(0.0f, engineForce_ - kBrakeStep);

  const glm::vec3 p3 = view.vehiclePosition();
  const glm::vec3 v3 = view.vehicleVelocity();
  const glm::vec3 s3 = view.site();
  const glm::vec2 pos(p3.x, p3.z);
  const glm::vec2 site(s3.x, s3.z);
  const float distance = glm::length(site - pos);
  if (cruise_ < 0.0f) cruise_ = CruiseHeight(view, pos, site);

  // Height: a climb or sink rate toward the cruise height, and the engine force that gives it.
  const float error = cruise_ - p3.y;
  heightError_ = std::clamp(heightError_ + error * dt, -20.0f, 20.0f);
  const float climb = std::clamp(0.8f * error, -3.0f, 4.0f);
  const float accel = 1.5f * (climb - v3.y) + 0.05f * heightError_;
  const float share = std::max(0.05f, 1.0f - std::clamp(p3.y / kLiftCeiling, 0.0f, 1.0f));
  const float wanted = std::max(0.0f, (kGravity + accel) / share);
  pedal_ = engineForce_ < wanted - 0.5f * kGasStep ? 1 : engineForce_ > wanted + 0.5f * kBrakeStep ? -1 : 0;
  hands.Hold(engine, *panel->gasButton, pedal_ > 0);
  hands.Hold(engine, *panel->brakeButton, pedal_ < 0);

  // The stick answers only once the skids are off the ground; until then it rests.
  const glm::vec3 f3 = heli->transform().forward();
  const float yaw = std::atan2(f3.x, f3.z);
  const float yawRate = dt > 0.0f ? Wrap(yaw - lastYaw_) / dt : 0.0f;
  lastYaw_ = yaw;
  if (!airborne_) airborne_ = p3.y > s3.y + 2.0f;
  if (!airborne_) {
    hands.Axis(engine, "Horizontal", 0.0f);
    hands.Axis(engine, "Vertical", 0.0f);
    return;
  }
  const glm::vec2 to = distance > 1e-3f ? (site - pos) / distance : glm::vec2(0.0f, 1.0f);
  const float yawError = Wrap(std::atan2(to.x, to.y) - yaw);
  hands.Axis(engine, "Horizontal", std::clamp(1.2f * yawError - 0.5f * yawRate, -1.0f, 1.0f));
  // On toward the site once the nose points there and the height is near, slower as it comes near.
  const glm::vec2 flatVelocity(v3.x, v3.z);
  const float onward = glm::dot(flatVelocity, to);
  const float want = std::fabs(yawError) > 0.5f || error > 4.0f
                         ? 0.0f
                         : std::min(kCruiseSpeed, 1.5f + kCruiseSpeed * distance / kEaseOff);
  hands.Axis(engine, "Vertical", std::clamp(0.4f * (want - onward), 0.0f, 1.0f));

  if (distance < bestDistance_ - 0.5f) {
    bestDistance_ = distance;
    sinceCloser_ = 0.0f;
  } else if ((sinceCloser_ += dt) > kLost) {
    blocked_ = "the helicopter gets no closer to the site at " + Place(site) + " than " + Place(pos);
    hands.Axis(engine, "Horizontal", 0.0f);
    hands.Axis(engine, "Vertical", 0.0f);
  }
}

}  // namespace game
