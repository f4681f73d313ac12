#include "game/autopilot/ladder_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/autopilot/water_aim.hpp"
#include "game/core/angles.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/ladder_script.hpp"

namespace game {

namespace {

glm::vec3 CentreOf(const fc::GameObject& point) {
  glm::vec3 centre(0.0f);
  if (auto* box = point.GetComponent<fc::BoxCollider>()) centre = box->center;
  return glm::vec3(point.transform().localToWorldMatrix() * glm::vec4(centre, 1.0f));
}

// How far along the ray from `from` the window's volume begins: negative when `from` is inside it or past
// it, far away when the ray misses it.
float EntryDistance(const fc::GameObject& point, glm::vec3 from, glm::vec3 dir) {
  auto* box = point.GetComponent<fc::BoxCollider>();
  if (!box) return glm::length(point.transform().position() - from);
  const glm::mat4 toLocal = glm::inverse(point.transform().localToWorldMatrix());
  const glm::vec3 p = glm::vec3(toLocal * glm::vec4(from, 1.0f)) - box->center;
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(dir, 0.0f));
  const glm::vec3 half = 0.5f * glm::abs(box->size);
  float enter = -1e9f;
  float leave = 1e9f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-6f) {
      if (std::fabs(p[i]) > half[i]) return 1e9f;
      continue;
    }
    float t0 = (-half[i] - p[i]) / d[i];
    float t1 = (half[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) return 1e9f;
  // Already past it: as good as inside.
  if (leave < 0.0f) return -1.0f;
  return enter;
}

}  // namespace

fc::GameObject* LadderPilot::Pick(AutopilotView& view, glm::vec3 tip, glm::vec3 forward) const {
  MissionScript* mission = view.mission();
  if (!mission) return nullptr;
  const WaterAim::Direction now = WaterAim::DirectionOf(forward);
  fc::GameObject* best = nullptr;
  float bestTurn = 1e9f;
  for (const auto& ref : mission->ladderPointList) {
    fc::GameObject* point = ref.get();
    if (!point || !point->activeInHierarchy()) continue;
    const WaterAim::Direction to = WaterAim::DirectionOf(CentreOf(*point) - tip);
    const float turn = std::fabs(WrapRadians(to.yaw - now.yaw));
    if (turn < bestTurn) {
      bestTurn = turn;
      best = point;
    }
  }
  return best;
}

void LadderPilot::Work(AutopilotView& view, AutopilotHands& hands, float dt) {
  fc::Engine& engine = view.engine();
  LadderScript* ladder = engine.FindObjectOfType<LadderScript>();
  if (!ladder || !ladder->fTransform || ladder->fTransform->childCount() == 0 || !blocked_.empty()) return;
  const fc::Transform& tip = *ladder->fTransform->GetChild(0);
  const glm::vec3 at = tip.position();
  const glm::vec3 forward = tip.forward();
  // The boom turns and rises about its turntable: aimed from there, the tip's ray runs through the
  // window however far the sections are out.
  const glm::vec3 pivot = ladder->transform().position();
  const bool settled = glm::length(at - lastTip_) < 0.002f;
  lastTip_ = at;

  fc::GameObject* point = target_.get();
  if (!point || !point->activeInHierarchy()) {
    point = Pick(view, at, forward);
    target_ = point;
    aimedFor_ = 0.0f;
  }
  if (!point) {
    hands.Button(engine, "LadderWButton", false);
    hands.Button(engine, "LadderSButton", false);
    hands.Axis(engine, "Horizontal", 0.0f);
    hands.Axis(engine, "Vertical", 0.0f);
    return;
  }
  const glm::vec3 centre = CentreOf(*point);
  const WaterAim::Direction now = WaterAim::DirectionOf(forward);
  const WaterAim::Direction want = WaterAim::DirectionOf(centre - pivot);
  const float yawError = WrapRadians(want.yaw - now.yaw);
  const float pitchError = want.pitch - now.pitch;
  hands.Axis(engine, "Horizontal", std::clamp(yawError / (4.0f * kDegree), -1.0f, 1.0f));
  const float vertical = std::clamp(pitchError / (4.0f * kDegree), -1.0f, 1.0f);
  hands.Axis(engine, "Vertical", vertical);

  // The length: run out to the end, where the ray counts the window at any distance, unless the
  // window is nearer than that. A tip inside the window's volume sees nothing, so it is drawn back
  // to just short of it, where a window counts from close by.
  const float gap = EntryDistance(*point, at, forward);
  const bool tooFar = gap > LadderScript::kReachDistance - 0.05f;
  const bool tooNear = gap < 0.1f;
  hands.Button(engine, "LadderSButton", tooNear);
  hands.Button(engine, "LadderWButton", !tooNear && tooFar);

  // The boom's highest pitch shows when pushing up no longer raises it.
  if (vertical > 0.5f && std::fabs(now.pitch - lastPitch_) < 0.01f * kDegree) {
    pinnedFor_ += dt;
    if (pinnedFor_ > 0.5f) maxPitch_ = now.pitch;
  } else {
    pinnedFor_ = 0.0f;
  }
  lastPitch_ = now.pitch;

  const float distance = glm::length(centre - pivot);
  const float tolerance = std::atan(0.5f / std::max(distance, 1.0f));
  const bool aimed = std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
  if (aimed && settled)
    aimedFor_ += dt;
  else if (!aimed)
    aimedFor_ = 0.0f;
  const bool pinned = pinnedFor_ > 0.5f && pitchError > tolerance;
  if (aimedFor_ < 2.0f && !pinned) return;

  // Aimed and run out, yet the window does not count: say what stands in the way.
  char text[200];
  const std::string name = point->name;
  if (pinned) {
    std::snprintf(
        text, sizeof text, "cannot reach ladder point %s: it needs %.0f degrees up, the ladder rises %.0f",
        name.c_str(), static_cast<double>(want.pitch / kDegree), static_cast<double>(maxPitch_ / kDegree));
  } else {
    fc::RaycastHit hit;
    if (fc::Physics::Raycast(at, forward, hit, LadderScript::kRayLength) && hit.gameObject &&
        hit.gameObject.get() != point && !hit.gameObject->CompareTag("LadderDP"))
      std::snprintf(text, sizeof text, "cannot reach ladder point %s: %s is in the way", name.c_str(),
                    hit.gameObject->name.c_str());
    else
      std::snprintf(text, sizeof text,
                    "cannot reach ladder point %s: %.1f m from the ladder's tip, it reaches %.0f m",
                    name.c_str(), static_cast<double>(glm::length(centre - at)),
                    static_cast<double>(LadderScript::kRayLength));
  }
  blocked_ = text;
  hands.Axis(engine, "Horizontal", 0.0f);
  hands.Axis(engine, "Vertical", 0.0f);
}

}  // namespace game
