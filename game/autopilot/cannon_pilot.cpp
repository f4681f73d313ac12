#include "game/autopilot/cannon_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/core/angles.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/gun_script.hpp"

namespace game {

namespace {

// Seconds of water at one fire, with the aim held, that put nothing out before the cannon gives up on it.
constexpr float kCannonFruitless = 9.0f;
// Seconds of such water after which the fire counts as what stands in the way, should the tank run dry.
constexpr float kDry = 2.0f;

}  // namespace

FireScript* CannonPilot::Pick(AutopilotView& view, const fc::Transform& nozzle) const {
  MissionScript* mission = view.mission();
  if (!mission) return nullptr;
  const WaterAim::Direction now = WaterAim::DirectionOf(nozzle.forward());
  FireScript* best = nullptr;
  float bestTurn = 1e9f;
  for (const auto& ref : mission->carFireList) {
    FireScript* fire = ref.get();
    if (!fire || !AutopilotView::Burning(*fire) || !fire->gameObject().activeInHierarchy()) continue;
    const WaterAim::Direction to =
        WaterAim::DirectionOf(AutopilotView::FireCentre(*fire) - nozzle.position());
    const float turn = std::fabs(WrapRadians(to.yaw - now.yaw));
    if (turn < bestTurn) {
      bestTurn = turn;
      best = fire;
    }
  }
  return best;
}

void CannonPilot::Aim(AutopilotView& view, AutopilotHands& hands, float dt) {
  fc::Engine& engine = view.engine();
  GunScript* gun = engine.FindObjectOfType<GunScript>();
  if (!gun || !blocked_.empty()) return;
  const fc::Transform& nozzle = gun->bulletSpawnPoint ? *gun->bulletSpawnPoint : gun->transform();
  FireScript* fire = target_.get();
  if (!fire || !AutopilotView::Burning(*fire)) {
    fire = Pick(view, nozzle);
    target_ = fire;
    aim_.NewTarget();
    firingFor_ = 0.0f;
    if (fire) lastHealth_ = fire->health;
  }
  if (!fire) {
    hands.Button(engine, "AttackButton", false);
    hands.Axis(engine, "Horizontal", 0.0f);
    hands.Axis(engine, "Vertical", 0.0f);
    return;
  }
  const glm::vec3 from = nozzle.position();
  // The middle of the fire's hit volume or, when the water does not carry that far, a point on its near
  // side: high up, half way, then just above its foot (the first that the throw can reach).
  glm::vec3 centre = AutopilotView::FireCentre(*fire);
  const float half = 0.45f * AutopilotView::FireSize(*fire);
  glm::vec3 flat = centre - from;
  flat.y = 0.0f;
  const glm::vec3 toward = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0.0f);
  const glm::vec3 nearSide = centre - toward * half;
  const glm::vec3 up(0.0f, 0.8f * half, 0.0f);
  // Below the lowest throw (a fire close by the truck): the top of its far side.
  const glm::vec3 farTop = centre + toward * half + up;
  WaterAim::Direction want;
  bool reachable = false;
  for (const glm::vec3& point : {centre, nearSide + up, nearSide, nearSide - up, farTop})
    if (aim_.Solve(from, point, minPitch_, maxPitch_, want)) {
      centre = point;
      reachable = true;
      break;
    }

  const WaterAim::Direction now = WaterAim::DirectionOf(nozzle.forward());
  // Out of reach as far as the water is known: the nearest throw at the foot of its near side, and the
  // drops will show whether it carries after all.
  const bool tooLow = !reachable && want.pitch <= minPitch_ + 1e-4f;
  if (!reachable) centre = tooLow ? farTop : nearSide - up;

  const float yawError = WrapRadians(want.yaw - now.yaw);
  const float pitchError = want.pitch - now.pitch;
  // The stick: full over a few degrees of error, less as the aim closes in.
  hands.Axis(engine, "Horizontal", std::clamp(yawError / (3.0f * kDegree), -1.0f, 1.0f));
  const float vertical = std::clamp(pitchError / (3.0f * kDegree), -1.0f, 1.0f);
  hands.Axis(engine, "Vertical", vertical);

  // A pitch that stops moving while the stick pushes is the cannon's end stop.
  if (std::fabs(vertical) > 0.5f && std::fabs(now.pitch - lastPitch_) < 0.02f * kDegree) {
    pinnedFor_ += dt;
    if (pinnedFor_ > 0.5f) {
      if (vertical > 0.0f)
        maxPitch_ = now.pitch;
      else
        minPitch_ = now.pitch;
      pinnedFor_ = 0.0f;
    }
  } else {
    pinnedFor_ = 0.0f;
  }
  lastPitch_ = now.pitch;

  // Water while the aim is within the fire's size as seen from the nozzle; the first throws range it.
  const float distance = std::max(1.0f, glm::length(centre - from));
  const float tolerance =
      std::max(1.0f * kDegree, std::atan(0.35f * AutopilotView::FireSize(*fire) / distance));
  const bool onTarget = std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance * 1.5f;
  hands.Button(engine, "AttackButton",
               onTarget || (hands.Holding("AttackButton") && std::fabs(yawError) < 2.0f * tolerance));
  aim_.Observe(view, from, centre, onTarget);

  if (hands.Holding("AttackButton")) firingFor_ += dt;
  if (fire->health < lastHealth_) {
    lastHealth_ = fire->health;
    firingFor_ = 0.0f;
  }
  // Water thrown for a while that puts nothing out: what is in the way, said when the tank runs dry
  // before the cannon gives up.
  if (firingFor_ > kDry) {
    char text[200];
    const glm::vec3 d = AutopilotView::FireCentre(*fire) - from;
    std::snprintf(text, sizeof text, "fire %s %s (%.0f m away, %.0f m %s)", fire->gameObject().name.c_str(),
                  tooLow ? "below the cannon's lowest aim" : "out of the cannon's reach",
                  static_cast<double>(std::sqrt(d.x * d.x + d.z * d.z)), static_cast<double>(std::fabs(d.y)),
                  d.y >= 0 ? "up" : "down");
    trouble_ = text;
  } else if (firingFor_ == 0.0f) {
    trouble_.clear();
  }
  if (firingFor_ > kCannonFruitless) {
    blocked_ = trouble_;
    hands.Button(engine, "AttackButton", false);
  }
}

}  // namespace game
