#include "game/autopilot/drive_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/autopilot/navigation_grid.hpp"
#include "game/autopilot/world_footprints.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"

namespace game {

namespace {

// Prices of the ground per metre: a road, grass, a kerb to climb, the strip along a wall.
constexpr float kRoadCost = 1.0f;
constexpr float kGrassCost = 3.0f;
constexpr float kKerbCost = 12.0f;
constexpr float kWallStripCost = 4.0f;
constexpr float kWallStrip = 1.5f;
// Heights above the ground: below the first a thing is driven over, below the second it is a kerb,
// above the third the truck passes under it.
constexpr float kFlat = 0.05f;
constexpr float kKerb = 0.35f;
constexpr float kOverhead = 3.8f;
// Driving: grip in bends and braking, m/s², and the top speed the autopilot allows itself, m/s.
constexpr float kSideGrip = 3.5f;
constexpr float kBraking = 4.0f;
constexpr float kTopSpeed = 19.0f;
// The last stretch into the destination point is taken at this speed at most, m/s.
constexpr float kArrivalSpeed = 9.0f;
// The speed at which the truck edges on past a car that will not move, m/s.
constexpr float kEdgeOnSpeed = 3.0f;
// The truck parks at least this far from a vehicle fire where it can, metres.
constexpr float kFireDistance = 5.0f;
// Over this last stretch the route moves over to where in the destination point the truck stops, metres.
constexpr float kLeanIn = 15.0f;
// How far beside the site the truck stops at most: a village street has room for that.
constexpr float kLeanMost = 1.5f;
constexpr float kLeanDone = 6.0f;

std::string Place(glm::vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

float SignedAngle(glm::vec2 from, glm::vec2 to) {
  // Positive when `to` lies to the right of `from` (x east, z north: the right of north is east).
  return std::atan2(from.y * to.x - from.x * to.y, glm::dot(from, to));
}

std::vector<glm::vec2> Circle(glm::vec2 c, float r) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    out.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

}  // namespace

void DrivePilot::Measure(AutopilotView& view) {
  measured_ = true;
  fc::GameObject* vehicle = view.vehicle();
  if (!vehicle) return;
  // The truck's size from its own solid shapes, in its own frame.
  const glm::mat4 toLocal = vehicle->transform().worldToLocalMatrix();
  glm::vec2 extent(0.0f);
  for (fc::BoxCollider* box : vehicle->GetComponentsInChildren<fc::BoxCollider>()) {
    if (box->isTrigger) continue;
    const glm::mat4 m = toLocal * box->gameObject().transform().localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner =
          box->center + 0.5f * box->size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      glm::vec3 local = glm::vec3(m * glm::vec4(corner, 1.0f));
      extent = glm::max(extent, glm::abs(glm::vec2(local.x, local.z)));
    }
  }
  if (extent.x > 0.2f) halfWidth_ = extent.x;
  if (extent.y > 0.5f) halfLength_ = extent.y;
  ground_ = view.site().y;
}

bool DrivePilot::Plan(AutopilotView& view, bool aroundTraffic) {
  planned_ = true;
  const glm::vec3 p3 = view.vehiclePosition();
  const glm::vec3 s3 = view.site();
  const glm::vec2 from(p3.x, p3.z);
  const glm::vec2 to(s3.x, s3.z);

  WorldFootprints world = WorldFootprints::Read(view.engine());
  glm::vec2 lo = glm::min(from, to);
  glm::vec2 hi = glm::max(from, to);
  if (!world.roads().empty()) {
    lo = glm::min(lo, world.roadsMin());
    hi = glm::max(hi, world.roadsMax());
  }
  lo -= glm::vec2(15.0f);
  hi += glm::vec2(15.0f);
  NavigationGrid grid(lo, hi, 1.0f, kGrassCost);
  for (const auto& road : world.roads()) grid.Paint(road, kRoadCost);
  for (const WorldFootprints::Shape& shape : world.solids()) {
    if (shape.top <= ground_ + kFlat || shape.bottom >= ground_ + kOverhead) continue;
    if (shape.top <= ground_ + kKerb) {
      grid.Raise(shape.outline, halfWidth_, kKerbCost);
      continue;
    }
    grid.Raise(shape.outline, halfWidth_ + kClearance + kWallStrip, kWallStripCost);
    grid.Raise(shape.outline, halfWidth_ + kClearance, NavigationGrid::kBlocked);
  }
  if (aroundTraffic)
    for (const AutopilotView::Car& car : view.traffic())
      if (glm::length(car.position - from) > halfLength_ + 1.0f && glm::length(car.position - to) > 4.0f)
        grid.Raise(Circle(car.position, 2.2f), halfWidth_ + 0.5f, NavigationGrid::kBlocked);

  std::vector<glm::vec2> path = grid.FindPath(from, to, 0.5f);
  if (path.empty()) {
    if (aroundTraffic) return Plan(view, false);
    blocked_ = "no way for the truck from " + Place(from) + " to the site at " + Place(to);
    return false;
  }
  path.insert(path.begin(), from);
  Route middle(grid.Smooth(path));
  // Keep to the right where the road is wide enough, and come back to the middle for the site.
  const float reach = halfWidth_ + kClearance;
  route_ = middle.Shifted(kLaneOffset, 20.0f, [&](glm::vec2 p) {
    if (grid.CostAt(p) > kRoadCost + 1e-3f) return false;
    for (glm::vec2 d : {glm::vec2(reach, 0), glm::vec2(-reach, 0), glm::vec2(0, reach), glm::vec2(0, -reach)})
      if (grid.CostAt(p + d) > kWallStripCost) return false;
    return true;
  });
  stopAt_ = StopPoint(view);
  // The last stretch leans over to the side of the point where the truck is to stop.
  const glm::vec2 lean = stopAt_ - to;
  if (glm::length(lean) > 0.05f) {
    std::vector<glm::vec2> points;
    float along = 0.0f;
    const float total = route_.length();
    for (size_t i = 0; i < route_.points().size(); ++i) {
      if (i > 0) along += glm::length(route_.points()[i] - route_.points()[i - 1]);
      const float share = std::clamp(1.0f - (total - along - kLeanDone) / kLeanIn, 0.0f, 1.0f);
      points.push_back(route_.points()[i] + lean * share);
    }
    route_ = Route(std::move(points));
  }
  progress_ = 0.0f;
  bestRemaining_ = route_.length();
  sinceProgress_ = 0.0f;
  return true;
}

glm::vec2 DrivePilot::StopPoint(AutopilotView& view) const {
  const glm::vec3 s3 = view.site();
  const glm::vec2 site(s3.x, s3.z);
  MissionScript* mission = view.mission();
  if (route_.empty() || !mission) return site;
  const glm::vec2 approach = route_.end() - route_.At(route_.length() - 6.0f);
  if (glm::length(approach) < 1e-3f) return site;
  const glm::vec2 dir = glm::normalize(approach);
  const glm::vec2 right(dir.y, -dir.x);
  // The body still touches the point's volume with this much to spare beside it.
  const float pointHalf = view.arrivalHalfSize();
  const float reach = std::clamp(pointHalf + halfWidth_ - 0.6f, 0.0f, kLeanMost);
  // The truck stops as soon as its body touches the volume: about there, short of the site.
  const glm::vec2 before = -dir * (pointHalf + 0.5f * halfLength_);
  // In the middle of the point, unless a vehicle fire would then be so near that the cannon, which
  // hardly aims below level, throws over it.
  auto price = [&](glm::vec2 at) {
    float sum = 0.0f;
    for (const auto& fire : mission->carFireList)
      if (fire) {
        const glm::vec3 p = fire->gameObject().transform().position();
        sum += std::max(0.0f, kFireDistance - glm::length(glm::vec2(p.x, p.z) - at));
      }
    return sum;
  };
  float best = 0.0f;
  float bestPrice = price(site + before);
  for (float shift = -reach; shift <= reach; shift += 0.25f)
    if (const float p = price(site + before + right * shift); p < bestPrice - 1e-3f) {
      bestPrice = p;
      best = shift;
    }
  return site + right * best;
}

float DrivePilot::SpeedAllowed(float progress) const {
  float allowed = kTopSpeed;
  const float remaining = route_.length() - progress;
  // Each bend ahead limits the speed there; the truck must be able to brake down to it in time.
  for (float ahead = 0.0f; ahead < 60.0f && ahead < remaining; ahead += 2.0f) {
    const float turn = route_.TurnWithin(progress + ahead, 8.0f);
    float bend = kTopSpeed;
    if (turn > 0.05f) bend = std::sqrt(kSideGrip * 8.0f / turn);
    allowed = std::min(allowed, std::sqrt(bend * bend + 2.0f * kBraking * ahead));
  }
  allowed = std::min(
      allowed, std::sqrt(kArrivalSpeed * kArrivalSpeed + 2.0f * kBraking * std::max(0.0f, remaining - 6.0f)));
  return std::max(allowed, 3.0f);
}

float DrivePilot::TrafficLimit(AutopilotView& view, glm::vec2 position) const {
  float limit = kTopSpeed;
  for (const AutopilotView::Car& car : view.traffic()) {
    if (glm::length(car.position - position) > 40.0f) continue;
    const float along = route_.Progress(car.position, progress_);
    if (along < progress_ || along > progress_ + 35.0f) continue;
    if (route_.Offset(car.position, along) > halfWidth_ + 1.6f) continue;
    // Room to the car's back, and a braking distance that keeps a few metres to spare.
    const float gap = along - progress_ - halfLength_ - 2.5f;
    limit = std::min(limit, std::sqrt(std::max(0.0f, 2.0f * kBraking * (gap - 3.0f))));
  }
  return limit;
}

void DrivePilot::Steer(AutopilotView& view, AutopilotHands& hands, float want, float dt) {
  DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get();
  if (!panel || !panel->leftButton || !panel->rightButton) return;
  const float rise = static_cast<float>(MyGameSaver::CCarSens()) * 0.2f;
  left_.SetRiseRate(rise);
  right_.SetRiseRate(rise);
  want = std::clamp(want, -1.0f, 1.0f);
  const bool holdLeft = left_.WantHeld(-want, dt);
  const bool holdRight = right_.WantHeld(want, dt);
  hands.Hold(view.engine(), *panel->leftButton, holdLeft);
  hands.Hold(view.engine(), *panel->rightButton, holdRight);
  left_.Advance(hands.Holding(*panel->leftButton), dt);
  right_.Advance(hands.Holding(*panel->rightButton), dt);
}

void DrivePilot::Pedals(AutopilotView& view, AutopilotHands& hands, int pedal, float dt) {
  (void)dt;
  DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get();
  if (!panel || !panel->gasButton || !panel->brakeButton) return;
  hands.Hold(view.engine(), *panel->gasButton, pedal > 0);
  hands.Hold(view.engine(), *panel->brakeButton, pedal < 0);
}

void DrivePilot::Release(AutopilotView& view, AutopilotHands& hands) {
  DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get();
  if (!panel) return;
  for (fc::GameObject* b : {panel->gasButton.get(), panel->brakeButton.get(), panel->leftButton.get(),
                            panel->rightButton.get(), panel->handbrakeButton.get()})
    if (b) hands.Hold(view.engine(), *b, false);
  left_.Reset();
  right_.Reset();
}

std::string DrivePilot::WhatHolds(AutopilotView& view) const {
  const glm::vec3 p = view.vehiclePosition();
  const glm::vec2 h = view.vehicleHeading();
  const glm::vec3 forward(h.x, 0.0f, h.y);
  std::string what;
  // A look ahead at bumper height and at kerb height, for whatever the truck has run into.
  for (float height : {1.0f, 0.15f}) {
    fc::RaycastHit hit;
    if (fc::Physics::Raycast(p + glm::vec3(0, height, 0) + forward * (halfLength_ - 0.5f), forward, hit,
                             4.0f) &&
        hit.gameObject && !hit.collider->isTrigger) {
      what = hit.gameObject->name;
      if (height < 0.5f) return "stuck on a kerb (" + what + ") at " + Place({p.x, p.z});
      break;
    }
  }
  if (!what.empty()) return "stuck against " + what + " at " + Place({p.x, p.z});
  return "stuck at " + Place({p.x, p.z});
}

void DrivePilot::Drive(AutopilotView& view, AutopilotHands& hands, float dt) {
  if (!blocked_.empty()) return;
  clock_ += dt;
  if (!measured_) Measure(view);
  if (!planned_ && !Plan(view, false)) {
    Release(view, hands);
    return;
  }
  const glm::vec3 p3 = view.vehiclePosition();
  const glm::vec2 pos(p3.x, p3.z);
  const glm::vec2 heading = view.vehicleHeading();
  const float speed = view.forwardSpeed();
  const glm::vec3 s3 = view.site();
  const glm::vec2 site(s3.x, s3.z);

  progress_ = route_.Progress(pos, progress_);
  const float remaining = route_.length() - progress_;
  const float toSite = glm::length(site - pos);

  // Backing out after being stuck: brake held (it reverses from a standstill), wheel turned the other way.
  if (backingFor_ > 0.0f) {
    backingFor_ -= dt;
    Steer(view, hands, backingSteer_, dt);
    Pedals(view, hands, -1, dt);
    if (backingFor_ <= 0.0f) {
      Pedals(view, hands, 0, dt);
      Plan(view, true);
    }
    return;
  }

  // Progress toward the site; a long time without any means the way is blocked for good.
  if (toSite < bestRemaining_ - 0.5f) {
    bestRemaining_ = toSite;
    sinceProgress_ = 0.0f;
  } else {
    sinceProgress_ += dt;
  }
  if (sinceProgress_ > 25.0f) {
    blocked_ = WhatHolds(view);
    Release(view, hands);
    return;
  }

  // Where to look: a point ahead on the route, or the site itself at the end.
  const float lookahead = std::clamp(3.5f + 0.45f * std::fabs(speed), 4.5f, 14.0f);
  glm::vec2 target = remaining < lookahead ? stopAt_ : route_.At(progress_ + lookahead);
  if (remaining < lookahead && glm::length(stopAt_ - pos) < 1.0f) target = pos + heading * 4.0f;
  const glm::vec2 toTarget = target - pos;
  const float angle = glm::length(toTarget) > 1e-3f ? SignedAngle(heading, glm::normalize(toTarget)) : 0.0f;

  // Off the route by far (pushed aside, or past the site): lay a new one from here.
  if (route_.Offset(pos, progress_) > 6.0f || (remaining < 1.0f && toSite > 3.0f)) {
    Plan(view, false);
    return;
  }

  // A target behind: back round first, with the wheel the other way.
  if (std::fabs(angle) > 1.9f && std::fabs(speed) < 3.0f && toSite > 4.0f) {
    backingSteer_ = angle > 0.0f ? -1.0f : 1.0f;
    backingFor_ = 1.2f;
    return;
  }

  float want = SpeedAllowed(progress_);
  float traffic = TrafficLimit(view, pos);
  // A car that waits for the truck while the truck waits for it: the truck edges on and the car gives way.
  if (edgeOnFor_ > 0.0f) {
    edgeOnFor_ -= dt;
    traffic = std::max(traffic, kEdgeOnSpeed);
  }
  want = std::min(want, traffic);
  // Sharp heading errors are taken slowly.
  want = std::min(want, std::max(3.0f, kTopSpeed * (1.0f - std::min(std::fabs(angle) / 1.2f, 0.8f))));
  if (traffic < 1.0f) {
    waitingFor_ += dt;
    stuckBehind_ += dt;
    // A car that stays in the way: go round it; one that still blocks the way after that: edge on.
    if (stuckBehind_ > 7.0f) {
      stuckBehind_ = 0.0f;
      edgeOnFor_ = 2.5f;
    } else if (waitingFor_ > 3.0f && clock_ - sinceTraffic_ > 4.0f) {
      sinceTraffic_ = clock_;
      waitingFor_ = 0.0f;
      Plan(view, true);
    }
  } else {
    waitingFor_ = 0.0f;
    if (edgeOnFor_ <= 0.0f) stuckBehind_ = 0.0f;
  }

  const float gain = 1.8f + 0.08f * std::fabs(speed);
  Steer(view, hands, angle * gain, dt);
  int pedal = 0;
  if (speed < want - 0.3f) pedal = 1;
  if (speed > want + 1.2f) pedal = -1;
  // Never brake into reverse by accident.
  if (pedal < 0 && speed < 0.5f) pedal = 0;
  Pedals(view, hands, pedal, dt);

  // Pushing without moving: back out and lay a new route.
  if (pedal > 0 && std::fabs(speed) < 0.4f) {
    stuckFor_ += dt;
    if (stuckFor_ > 1.5f) {
      stuckFor_ = 0.0f;
      if (++recoveries_ > 6) {
        blocked_ = WhatHolds(view);
        Release(view, hands);
        return;
      }
      backingSteer_ = angle > 0.0f ? -1.0f : 1.0f;
      backingFor_ = 1.5f;
    }
  } else {
    stuckFor_ = 0.0f;
  }
}

}  // namespace game
