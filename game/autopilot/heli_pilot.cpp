#include "game/autopilot/heli_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/autopilot/world_footprints.hpp"
#include "game/core/angles.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/helicopter_controller.hpp"

namespace game {

namespace {

constexpr float kHeliGravity = 9.81f;
// Lift fades to nothing at this height (the rotors' thin air).
constexpr float kLiftCeiling = 100.0f;
// Clear of the roofs by this much on the way, metres, never lower than the first above the site, nor
// higher than the second (where the lift is still strong). Over the last stretch, with nothing tall
// beside it, that leaves it below the destination column's top.
constexpr float kClearance = 5.0f;
constexpr float kLowest = 10.0f;
constexpr float kHighest = 75.0f;
// How wide the way is seen (the helicopter's size with room to spare), and how often it is looked along.
constexpr float kWide = 6.0f;
constexpr float kSampleEvery = 1.0f;
constexpr float kNarrowAtSite = 2.0f;
// Seconds between new looks at the way on, and the distance from the site within which it comes down
// before it pushes on when it is well above the height it wants.
constexpr float kLookAgain = 0.5f;
constexpr float kComeDown = 25.0f;
// The speed it flies at, m/s, and how far out it starts easing off, metres.
constexpr float kCruiseSpeed = 9.0f;
constexpr float kEaseOff = 12.0f;
// Seconds without coming closer to the site before it gives up.
constexpr float kHeliLost = 20.0f;

std::string PlaceInAir(glm::vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// Distance from p to a convex outline; nothing when p lies inside it.
float ToOutline(glm::vec2 p, const std::vector<glm::vec2>& outline) {
  bool inside = true;
  float sign = 0.0f;
  float nearest = 1e9f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const glm::vec2 ab = b - a;
    const float cross = ab.x * (p.y - a.y) - ab.y * (p.x - a.x);
    if (sign == 0.0f) sign = cross;
    if (cross * sign < 0.0f) inside = false;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::length(p - (a + t * ab)));
  }
  return inside && outline.size() > 2 ? 0.0f : nearest;
}

}  // namespace

HeliPilot::HeliPilot() = default;
HeliPilot::~HeliPilot() = default;

float HeliPilot::CruiseHeight(AutopilotView& view, glm::vec2 from, glm::vec2 to) {
  if (!world_) world_ = std::make_unique<WorldFootprints>(WorldFootprints::Read(view.engine()));
  // The tallest thing near the straight way on from here, and some air above it.
  const float length = glm::length(to - from);
  const int samples = std::max(1, static_cast<int>(length / kSampleEvery));
  float tallest = view.site().y;
  for (const WorldFootprints::Shape& shape : world_->solids()) {
    if (shape.outline.empty() || shape.top <= tallest) continue;
    for (int i = 0; i <= samples; ++i) {
      const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples));
      // Near the site it flies slowly and straight down into the column: a narrower way there lets
      // it come down beside the building on fire.
      const float wide = std::min(kWide, kNarrowAtSite + 0.5f * glm::length(to - p));
      if (ToOutline(p, shape.outline) < wide) {
        tallest = shape.top;
        break;
      }
    }
  }
  return std::clamp(tallest + kClearance, view.site().y + kLowest, kHighest);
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
  if ((sinceLook_ += dt) >= kLookAgain || cruise_ < 0.0f) {
    cruise_ = CruiseHeight(view, pos, site);
    sinceLook_ = 0.0f;
  }

  // Height: a climb or sink rate toward the cruise height, and the engine force that gives it.
  const float error = cruise_ - p3.y;
  heightError_ = std::clamp(heightError_ + error * dt, -20.0f, 20.0f);
  const float climb = std::clamp(0.8f * error, -5.0f, 4.0f);
  const float accel = 1.5f * (climb - v3.y) + 0.05f * heightError_;
  const float share = std::max(0.05f, 1.0f - std::clamp(p3.y / kLiftCeiling, 0.0f, 1.0f));
  const float wanted = std::max(0.0f, (kHeliGravity + accel) / share);
  pedal_ = engineForce_ < wanted - 0.5f * kGasStep ? 1 : engineForce_ > wanted + 0.5f * kBrakeStep ? -1 : 0;
  hands.Hold(engine, *panel->gasButton, pedal_ > 0);
  hands.Hold(engine, *panel->brakeButton, pedal_ < 0);

  // The stick answers only once the skids are off the ground; until then it rests.
  const glm::vec3 f3 = heli->transform().forward();
  const float yaw = std::atan2(f3.x, f3.z);
  const float yawRate = dt > 0.0f ? WrapRadians(yaw - lastYaw_) / dt : 0.0f;
  lastYaw_ = yaw;
  if (!airborne_) airborne_ = p3.y > s3.y + 2.0f;
  if (!airborne_) {
    hands.Axis(engine, "Horizontal", 0.0f);
    hands.Axis(engine, "Vertical", 0.0f);
    return;
  }
  const glm::vec2 to = distance > 1e-3f ? (site - pos) / distance : glm::vec2(0.0f, 1.0f);
  const float yawError = WrapRadians(std::atan2(to.x, to.y) - yaw);
  hands.Axis(engine, "Horizontal", std::clamp(1.2f * yawError - 0.5f * yawRate, -1.0f, 1.0f));
  // On toward the site once the nose points there and the height is near, slower as it comes near.
  const glm::vec2 flatVelocity(v3.x, v3.z);
  const float onward = glm::dot(flatVelocity, to);
  const bool tooHigh = error < -4.0f && distance < kComeDown;
  const float want = std::fabs(yawError) > 0.5f || error > 4.0f || tooHigh
                         ? 0.0f
                         : std::min(kCruiseSpeed, 1.5f + kCruiseSpeed * distance / kEaseOff);
  // Back on the stick raises the nose, and the lift, tilted back, slows it down. Turned away from the
  // site it only stops going the way the nose points, never pushes on that way.
  const glm::vec2 nose(f3.x, f3.z);
  const float noseSpeed = glm::length(nose) > 1e-4f ? glm::dot(flatVelocity, glm::normalize(nose)) : 0.0f;
  const float stick = std::fabs(yawError) > 0.5f ? std::clamp(-0.4f * noseSpeed, -1.0f, 0.0f)
                                                 : std::clamp(0.4f * (want - onward), -1.0f, 1.0f);
  hands.Axis(engine, "Vertical", stick);

  if (distance < bestDistance_ - 0.5f) {
    bestDistance_ = distance;
    sinceCloser_ = 0.0f;
  } else if ((sinceCloser_ += dt) > kHeliLost) {
    blocked_ =
        "the helicopter gets no closer to the site at " + PlaceInAir(site) + " than " + PlaceInAir(pos);
    hands.Axis(engine, "Horizontal", 0.0f);
    hands.Axis(engine, "Vertical", 0.0f);
  }
}

}  // namespace game
