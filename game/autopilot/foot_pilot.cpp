#include "game/autopilot/foot_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/autopilot/navigation_grid.hpp"
#include "game/autopilot/world_footprints.hpp"
#include "game/core/angles.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/missions/ai_destination_point_script.hpp"
#include "game/missions/ai_script.hpp"
#include "game/missions/door_script.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/onfoot/weapon_change.hpp"
#include "game/onfoot/weapon_controller.hpp"

namespace game {

namespace {

// The tools rise into the hands a little under two seconds after the firefighter appears.
constexpr float kSettle = 2.0f;
// A tool switch slides the holder out and back in 0.7 s.
constexpr float kSwitch = 0.85f;
// The firefighter's body: half his width with a little to spare, and the heights he steps over and
// walks under.
constexpr float kBodyReach = 0.42f;
constexpr float kStep = 0.35f;
constexpr float kHeadroom = 1.8f;
constexpr float kCell = 0.2f;
// Prices per metre: open floor, the strip along a wall, a door to break.
constexpr float kFootWallStrip = 0.35f;
constexpr float kFootWallStripCost = 3.0f;
constexpr float kDoorCost = 15.0f;
// The look pad moves the view at most this fast, in pad units (a quick swipe).
constexpr float kLookMost = 20.0f;
// Seconds of work at one thing (a fire, a door, a civilian) that change nothing before he gives up.
constexpr float kFootFruitless = 10.0f;
// Seconds of swings at a door that leave it whole before a fire in front of it is looked for, and how
// near the door such a fire burns, metres.
constexpr float kDoorStall = 2.0f;
constexpr float kFireByDoor = 2.5f;
// Seconds of walking without coming closer to the job.
constexpr float kFootLost = 15.0f;

glm::vec2 Flat(glm::vec3 p) {
  return {p.x, p.z};
}

std::string PlaceOnFoot(glm::vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

bool Alive(const fc::GameObject* go) {
  return go && go->activeInHierarchy();
}

// The middle of a door or a civilian, where a look lands on it.
glm::vec3 MiddleOf(const fc::GameObject& go) {
  if (auto* box = go.GetComponent<fc::BoxCollider>())
    return glm::vec3(go.transform().localToWorldMatrix() * glm::vec4(box->center, 1.0f));
  if (auto* capsule = go.GetComponent<fc::CapsuleCollider>())
    return glm::vec3(go.transform().localToWorldMatrix() * glm::vec4(capsule->center, 1.0f));
  return go.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
}

// A civilian still waiting to be carried out: on the mission's list, standing where he is, not under a
// ladder window (those are saved from the ladder), not in the firefighter's arms.
bool Waiting(const fc::GameObject& civilian, const fc::GameObject& firefighter) {
  if (!civilian.activeInHierarchy()) return false;
  auto* capsule = civilian.GetComponent<fc::CapsuleCollider>();
  if (capsule && !capsule->enabled()) return false;
  for (const fc::Transform* t = &civilian.transform(); t; t = t->parent())
    if (&t->gameObject() == &firefighter) return false;
  return true;
}

}  // namespace

FootPilot::FootPilot() = default;
FootPilot::~FootPilot() = default;

bool FootPilot::Plan(AutopilotView& view, glm::vec2 goal, float radius) {
  // The parked truck and the cars in the street stand in his way as much as the walls do; but a job
  // that only lies beyond one of them (a drop-off point beside the truck) is still tried without them.
  return Plan(view, goal, radius, WorldFootprints::Vehicles::Include) ||
         Plan(view, goal, radius, WorldFootprints::Vehicles::Leave);
}

bool FootPilot::Plan(AutopilotView& view, glm::vec2 goal, float radius, WorldFootprints::Vehicles vehicles) {
  fc::GameObject* firefighter = view.firefighter();
  const glm::vec2 from = Flat(firefighter->transform().position());
  ground_ = firefighter->transform().position().y;
  glm::vec2 lo = glm::min(from, goal) - glm::vec2(12.0f);
  glm::vec2 hi = glm::max(from, goal) + glm::vec2(12.0f);
  grid_ = std::make_unique<NavigationGrid>(lo, hi, kCell, 1.0f);
  doors_.clear();
  WorldFootprints world = WorldFootprints::Read(view.engine(), vehicles);
  for (const WorldFootprints::Shape& shape : world.solids()) {
    if (shape.top <= ground_ + kStep || shape.bottom >= ground_ + kHeadroom) continue;
    // The civilians are to be carried, not walked round.
    if (shape.object && shape.object->GetComponentInParent<AIScript>()) continue;
    if (shape.door) {
      grid_->Raise(shape.outline, kBodyReach, kDoorCost);
      doors_.push_back({shape.object, shape.outline});
      continue;
    }
    grid_->Raise(shape.outline, kBodyReach + kFootWallStrip, kFootWallStripCost);
    grid_->Raise(shape.outline, kBodyReach, NavigationGrid::kBlocked);
  }
  std::vector<glm::vec2> path = grid_->FindPath(from, goal, radius);
  if (path.empty()) return false;
  path.insert(path.begin(), from);
  route_ = Route(grid_->Smooth(path));
  progress_ = 0.0f;
  bestDistance_ = 1e9f;
  sinceCloser_ = 0.0f;
  return true;
}

fc::GameObject* FootPilot::DoorAhead(glm::vec2 position, float ahead) const {
  (void)position;
  for (float d = 0.0f; d <= ahead; d += 0.1f) {
    const glm::vec2 p = route_.At(progress_ + d);
    for (const Door& door : doors_) {
      if (!Alive(door.object.get())) continue;
      NavigationGrid probe(p - glm::vec2(0.5f), p + glm::vec2(0.5f), 1.0f);
      probe.Raise(door.outline, kBodyReach, NavigationGrid::kBlocked);
      if (probe.CostAt(p) == NavigationGrid::kBlocked) return door.object.get();
    }
  }
  return nullptr;
}

void FootPilot::ChooseJob(AutopilotView& view) {
  fc::Engine& engine = view.engine();
  fc::GameObject* firefighter = view.firefighter();
  MissionScript* mission = view.mission();
  auto* body = engine.FindObjectOfType<FPSController>();
  if (!firefighter || !mission || !body) return;
  const glm::vec2 at = Flat(firefighter->transform().position());
  Job job = Job::None;
  fc::GameObject* target = nullptr;
  glm::vec2 goal(0.0f);
  float radius = 0.5f;
  if (body->aiTake) {
    auto* dropOff = engine.FindObjectOfType<AIDestinationPointScript>();
    if (!dropOff) {
      blocked_ = "the mission has no drop-off point for the civilians";
      return;
    }
    job = Job::DropOff;
    target = &dropOff->gameObject();
    goal = Flat(target->transform().position());
  } else {
    // The nearest job: a fire that burns or a civilian who waits.
    float nearest = 1e9f;
    for (const auto& ref : mission->fpsFireList) {
      FireScript* fire = ref.get();
      if (!fire || !AutopilotView::Burning(*fire) || !fire->gameObject().activeInHierarchy()) continue;
      const float d = glm::length(Flat(AutopilotView::FireCentre(*fire)) - at);
      if (d < nearest) {
        nearest = d;
        job = Job::Fire;
        target = &fire->gameObject();
        goal = Flat(AutopilotView::FireCentre(*fire));
        radius = 1.0f;
      }
    }
    for (const auto& ref : mission->aiList) {
      fc::GameObject* civilian = ref.get();
      if (!civilian || !Waiting(*civilian, *firefighter)) continue;
      const float d = glm::length(Flat(civilian->transform().position()) - at);
      if (d < nearest) {
        nearest = d;
        job = Job::Civilian;
        target = civilian;
        goal = Flat(civilian->transform().position());
        radius = 0.8f;
      }
    }
  }
  job_ = job;
  target_ = target;
  workingFor_ = 0.0f;
  lastHealth_ = -1;
  aim_.NewTarget();
  if (job == Job::None) return;
  if (!Plan(view, goal, radius)) {
    const std::string name = target->name;
    if (job == Job::Fire)
      blocked_ = "no way on foot to fire " + name + " at " + PlaceOnFoot(goal);
    else if (job == Job::Civilian)
      blocked_ =
          "no way on foot to civilian " + name + " at " + PlaceOnFoot(goal) + ": walls all round and no door";
    else
      blocked_ = "no way on foot to the drop-off point at " + PlaceOnFoot(goal);
  }
}

void FootPilot::Stand(AutopilotView& view, AutopilotHands& hands) {
  hands.Axis(view.engine(), "Horizontal", 0.0f);
  hands.Axis(view.engine(), "Vertical", 0.0f);
}

bool FootPilot::Look(AutopilotView& view, AutopilotHands& hands, glm::vec3 at, float tolerance, float dt) {
  (void)dt;
  fc::GameObject* firefighter = view.firefighter();
  auto* camera = firefighter->GetComponentInChildren<fc::Camera>();
  const fc::Transform& eye = camera ? camera->transform() : firefighter->transform();
  const WaterAim::Direction now = WaterAim::DirectionOf(eye.forward());
  const WaterAim::Direction want = WaterAim::DirectionOf(at - eye.position());
  const float yawError = WrapRadians(want.yaw - now.yaw);
  const float pitchError = std::clamp(want.pitch, -44.0f * kDegree, 44.0f * kDegree) - now.pitch;
  // Degrees a second for a pad value of 1: the look sensitivity of the settings, as the player set it.
  const float speed = std::max(1.0f, static_cast<float>(MyGameSaver::CFPSSens()) * 2.0f);
  // Each error closed over about a tenth of a second.
  hands.Axis(view.engine(), "Mouse X",
             std::clamp(yawError / kDegree / (speed * 0.1f), -kLookMost, kLookMost));
  hands.Axis(view.engine(), "Mouse Y",
             std::clamp(pitchError / kDegree / (speed * 0.1f), -kLookMost, kLookMost));
  return std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
}

bool FootPilot::Follow(AutopilotView& view, AutopilotHands& hands, float dt) {
  fc::GameObject* firefighter = view.firefighter();
  const glm::vec2 pos = Flat(firefighter->transform().position());
  progress_ = route_.Progress(pos, progress_);
  const float remaining = route_.length() - progress_;
  if (remaining < 0.15f) {
    Stand(view, hands);
    return false;
  }
  if (remaining < bestDistance_ - 0.2f) {
    bestDistance_ = remaining;
    sinceCloser_ = 0.0f;
  } else if ((sinceCloser_ += dt) > kFootLost) {
    blocked_ = "stuck on foot at " + PlaceOnFoot(pos);
    Stand(view, hands);
    return false;
  }
  glm::vec2 toward = route_.At(progress_ + 0.6f) - pos;
  if (glm::length(toward) < 1e-3f) toward = route_.end() - pos;
  toward = glm::normalize(toward);
  // The stick in the firefighter's own frame: sideways counts half, so it is pushed twice as far.
  const glm::vec3 f3 = firefighter->transform().forward();
  glm::vec2 forward(f3.x, f3.z);
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec2(0.0f, 1.0f);
  const glm::vec2 right(forward.y, -forward.x);
  float h = 2.0f * glm::dot(toward, right);
  float v = glm::dot(toward, forward);
  const float most = std::max(std::fabs(h), std::fabs(v));
  if (most > 1e-3f) {
    h /= most;
    v /= most;
  }
  hands.Axis(view.engine(), "Horizontal", h);
  hands.Axis(view.engine(), "Vertical", v);
  // Facing the way, eyes a little down, so that whatever comes up ahead is in view.
  const glm::vec2 ahead = route_.At(progress_ + 3.0f);
  Look(view, hands, glm::vec3(ahead.x, ground_ + 1.2f, ahead.y), 1.0f, dt);
  return true;
}

bool FootPilot::Hold(AutopilotView& view, AutopilotHands& hands, bool axe, float dt) {
  fc::Engine& engine = view.engine();
  auto* tools = engine.FindObjectOfType<WeaponChange>();
  if (!tools) return false;
  const char* button = axe ? "AxeButton" : "AttackButton";
  if (switching_ > 0.0f) {
    // One press: the button comes up again on the frame after, and the holder slides.
    hands.Button(engine, button, false);
    switching_ -= dt;
    return false;
  }
  const fc::GameObject* inHand = axe ? tools->axe.get() : tools->waterGun.get();
  if (Alive(inHand)) return true;
  if (!view.ControlLive(button)) return false;
  hands.Button(engine, button, true);
  switching_ = kSwitch;
  return false;
}

void FootPilot::BreakDoor(AutopilotView& view, AutopilotHands& hands, fc::GameObject& door, float dt) {
  fc::Engine& engine = view.engine();
  Stand(view, hands);
  const bool looking = Look(view, hands, MiddleOf(door), 4.0f * kDegree, dt);
  if (!Hold(view, hands, true, dt)) return;
  hands.Button(engine, "AxeButton", looking);
  auto* script = door.GetComponent<DoorScript>();
  const int health = script ? script->doorHealth : 0;
  if (health != lastHealth_) {
    lastHealth_ = health;
    workingFor_ = 0.0f;
  }
  workingFor_ += dt;
  // Swings that do not tell on the door: a fire burning in front of it takes the blows. Out with it
  // first, then back to the door.
  if (workingFor_ > kDoorStall) {
    if (FireScript* fire = FireBefore(view, door)) {
      hands.Button(engine, "AxeButton", false);
      door_ = nullptr;
      job_ = Job::Fire;
      target_ = &fire->gameObject();
      workingFor_ = 0.0f;
      lastHealth_ = -1;
      aim_.NewTarget();
      if (!Plan(view, Flat(AutopilotView::FireCentre(*fire)), 1.0f))
        blocked_ = "no way on foot to fire " + fire->gameObject().name + " in front of door " + door.name;
      return;
    }
  }
  if (workingFor_ > kFootFruitless) {
    blocked_ =
        "the axe does not break door " + door.name + " at " + PlaceOnFoot(Flat(door.transform().position()));
    hands.Button(engine, "AxeButton", false);
  }
}

FireScript* FootPilot::FireBefore(AutopilotView& view, const fc::GameObject& door) const {
  MissionScript* mission = view.mission();
  if (!mission) return nullptr;
  const glm::vec2 middle = Flat(MiddleOf(door));
  for (const auto& ref : mission->fpsFireList) {
    FireScript* fire = ref.get();
    if (!fire || !AutopilotView::Burning(*fire) || !fire->gameObject().activeInHierarchy()) continue;
    if (glm::length(Flat(AutopilotView::FireCentre(*fire)) - middle) < kFireByDoor) return fire;
  }
  return nullptr;
}

void FootPilot::Spray(AutopilotView& view, AutopilotHands& hands, FireScript& fire, float dt) {
  fc::Engine& engine = view.engine();
  Stand(view, hands);
  if (!Hold(view, hands, false, dt)) {
    Look(view, hands, AutopilotView::FireCentre(fire), 1.0f, dt);
    return;
  }
  auto* hose = engine.FindObjectOfType<WeaponController>();
  if (!hose || !hose->bulletSpawnPoint) return;
  const fc::Transform& nozzle = *hose->bulletSpawnPoint;
  const glm::vec3 from = nozzle.position();
  const glm::vec3 centre = AutopilotView::FireCentre(fire);
  WaterAim::Direction want;
  aim_.Solve(from, centre, -44.0f * kDegree, 44.0f * kDegree, want);
  // Where the nozzle points, the view follows: aim the look so that the nozzle's line meets the throw.
  const WaterAim::Direction now = WaterAim::DirectionOf(nozzle.forward());
  const float yawError = WrapRadians(want.yaw - now.yaw);
  const float pitchError = want.pitch - now.pitch;
  const float speed = std::max(1.0f, static_cast<float>(MyGameSaver::CFPSSens()) * 2.0f);
  hands.Axis(engine, "Mouse X", std::clamp(yawError / kDegree / (speed * 0.1f), -kLookMost, kLookMost));
  hands.Axis(engine, "Mouse Y", std::clamp(pitchError / kDegree / (speed * 0.1f), -kLookMost, kLookMost));
  const float tolerance = std::max(2.0f * kDegree, std::atan(0.3f * AutopilotView::FireSize(fire) /
                                                             std::max(1.0f, glm::length(centre - from))));
  const bool onTarget = std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
  hands.Button(engine, "AttackButton", onTarget);
  aim_.Observe(view, from, centre, onTarget);
  if (fire.health != lastHealth_) {
    lastHealth_ = fire.health;
    workingFor_ = 0.0f;
  }
  if ((workingFor_ += dt) > kFootFruitless) {
    blocked_ = "the hose's water does not reach fire " + fire.gameObject().name;
    hands.Button(engine, "AttackButton", false);
  }
}

void FootPilot::Take(AutopilotView& view, AutopilotHands& hands, fc::GameObject& civilian, float dt) {
  fc::Engine& engine = view.engine();
  Stand(view, hands);
  hands.Button(engine, "AttackButton", false);
  Look(view, hands, MiddleOf(civilian), 3.0f * kDegree, dt);
  // The take button comes up once he looks at the civilian from near enough.
  hands.Button(engine, "TakeButton", view.ControlLive("TakeButton"));
  if ((workingFor_ += dt) > kFootFruitless)
    blocked_ = "the take button never came up for civilian " + civilian.name;
}

void FootPilot::Walk(AutopilotView& view, AutopilotHands& hands, float dt) {
  if (!blocked_.empty()) return;
  fc::GameObject* firefighter = view.firefighter();
  if (!firefighter) return;
  clock_ += dt;
  if (clock_ < kSettle) {
    Stand(view, hands);
    return;
  }
  fc::Engine& engine = view.engine();
  auto* body = engine.FindObjectOfType<FPSController>();
  if (!body) return;

  // Is the job still there to do?
  fc::GameObject* target = target_.get();
  bool done = !target;
  if (job_ == Job::Fire) {
    auto* fire = target ? target->GetComponent<FireScript>() : nullptr;
    done = !fire || !AutopilotView::Burning(*fire) || !target->activeInHierarchy();
  } else if (job_ == Job::Civilian) {
    done = !target || body->aiTake || !Waiting(*target, *firefighter);
  } else if (job_ == Job::DropOff) {
    done = !body->aiTake;
  }
  if (done) {
    hands.Button(engine, "AttackButton", false);
    hands.Button(engine, "TakeButton", false);
    hands.Button(engine, "AxeButton", false);
    ChooseJob(view);
    if (!blocked_.empty() || job_ == Job::None) {
      Stand(view, hands);
      return;
    }
    target = target_.get();
  }

  // A door in the way is broken first, then the way is laid again through the opening.
  if (fc::GameObject* door = door_.get(); door && door->activeInHierarchy()) {
    BreakDoor(view, hands, *door, dt);
    return;
  }
  if (door_) {
    door_ = nullptr;
    hands.Button(engine, "AxeButton", false);
    const glm::vec2 goal = job_ == Job::Fire
                               ? Flat(AutopilotView::FireCentre(*target->GetComponent<FireScript>()))
                               : Flat(target->transform().position());
    if (!Plan(view, goal, job_ == Job::Fire ? 1.0f : job_ == Job::Civilian ? 0.8f : 0.5f)) {
      blocked_ = "no way on foot to " + target->name + " after breaking the door";
      return;
    }
  }

  const glm::vec2 pos = Flat(firefighter->transform().position());
  if (job_ == Job::Fire) {
    FireScript& fire = *target->GetComponent<FireScript>();
    const glm::vec2 centre = Flat(AutopilotView::FireCentre(fire));
    const float d = glm::length(centre - pos);
    const glm::vec2 near = d > 0.6f ? centre - (centre - pos) * (0.6f / d) : pos;
    // Only with nothing between but open floor: water thrown at a fire behind a door that still stands
    // only wets the door, and reaching for the hose there puts the axe away mid-job.
    if (d < kSprayDistance && grid_->WorstOnLine(pos, near) < kDoorCost && !DoorAhead(pos, 0.0f)) {
      Spray(view, hands, fire, dt);
      return;
    }
    hands.Button(engine, "AttackButton", false);
  } else if (job_ == Job::Civilian) {
    const glm::vec2 at = Flat(target->transform().position());
    const float d = glm::length(at - pos);
    if (d < kTakeDistance && grid_->WorstOnLine(pos, pos + (at - pos) * 0.6f) < kDoorCost) {
      Take(view, hands, *target, dt);
      return;
    }
  }
  progress_ = route_.Progress(pos, progress_);
  if (fc::GameObject* door = DoorAhead(pos, 1.2f)) {
    door_ = door;
    lastHealth_ = -1;
    workingFor_ = 0.0f;
    Stand(view, hands);
    return;
  }
  if (!Follow(view, hands, dt) && blocked_.empty()) {
    // The way ran out short of the job (a push off it): lay it again from here.
    const glm::vec2 goal = route_.end();
    if (!Plan(view, goal, 0.3f)) blocked_ = "no way on foot to " + target->name + " from " + PlaceOnFoot(pos);
  }
}

}  // namespace game
