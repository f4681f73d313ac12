/*
 * Answers questions about the running mission from the game's static references, from component
 * searches through the engine and from the text on the HUD. Nothing is cached, so each call tells
 * the state at that moment and the searches run again each time. When the thing asked about is
 * missing, the answer is a neutral value such as null, a zero vector or -1; a caller that must
 * tell a missing vehicle from one at the origin has to check vehicle() first. Ground vectors of
 * type glm::vec2 hold world x and z.
 */
#include "game/autopilot/autopilot_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/input/touch_control.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/destination_point_script.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/water_bullet_script.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

fc::GameObject* AutopilotView::vehicle() const {
  return PlayerCar::playerCarGo.get();
}

bool AutopilotView::helicopter() const {
  fc::GameObject* v = vehicle();
  return v && v->GetComponent<HelicopterController>() != nullptr;
}

glm::vec3 AutopilotView::vehiclePosition() const {
  fc::GameObject* v = vehicle();
  return v ? v->transform().position() : glm::vec3(0.0f);
}

glm::vec2 AutopilotView::vehicleHeading() const {
  fc::GameObject* v = vehicle();
  if (!v) return {0.0f, 1.0f};
  glm::vec3 f = v->transform().forward();
  glm::vec2 flat(f.x, f.z);
  // A vehicle pointing straight up or down leaves almost nothing on the ground, and normalizing
  // that would divide by about zero; it then counts as facing along +z.
  return glm::length(flat) > 1e-4f ? glm::normalize(flat) : glm::vec2(0.0f, 1.0f);
}

glm::vec3 AutopilotView::vehicleVelocity() const {
  fc::GameObject* v = vehicle();
  if (!v) return glm::vec3(0.0f);
  if (auto* body = v->GetComponent<fc::Rigidbody>()) return body->velocity();
  return glm::vec3(0.0f);
}

// Sideways slip does not count: a velocity of (3, 0, 4) with forward (0, 0, 1) gives 4, though the
// body moves at 5.
float AutopilotView::forwardSpeed() const {
  fc::GameObject* v = vehicle();
  return v ? glm::dot(vehicleVelocity(), v->transform().forward()) : 0.0f;
}

MissionScript* AutopilotView::mission() const {
  return MissionScript::cMission.get();
}

glm::vec3 AutopilotView::site() const {
  MissionScript* m = mission();
  return m ? m->gameObject().transform().position() : glm::vec3(0.0f);
}

float AutopilotView::arrivalHalfSize() const {
  auto* point = engine_.FindObjectOfType<DestinationPointScript>();
  auto* box = point ? point->gameObject().GetComponent<fc::BoxCollider>() : nullptr;
  if (!box) return 2.0f;
  // The scale is taken without its sign, so a mirrored object still has a positive size. A box of
  // 4 by 6 at scale 2 measures 8 by 12, and half the shorter side gives 4.
  const glm::vec3 size = box->size * glm::abs(point->gameObject().transform().lossyScale());
  return 0.5f * std::min(size.x, size.z);
}

MyGUIManager* AutopilotView::hud() const {
  return MyGUIManager::myGuiManager.get();
}

bool AutopilotView::Shown(const fc::Ref<fc::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// Several controls may answer to one name; a single live one among them is enough.
bool AutopilotView::ControlLive(const std::string& name) const {
  for (const fc::TouchControl* control : fc::TouchControl::All())
    if ((control->GivesAxis(name) || control->GivesButton(name) || control->HasName(name)) &&
        control->IsLive())
      return true;
  return false;
}

int AutopilotView::SecondsLeft() const {
  MyGUIManager* h = hud();
  if (!h || !h->textTime) return -1;
  int minutes = 0;
  int seconds = 0;
  // Both numbers must be read: "2:35" gives 155, while a text without the colon gives -1.
  if (std::sscanf(h->textTime->text.c_str(), "%d:%d", &minutes, &seconds) != 2) return -1;
  return minutes * 60 + seconds;
}

int AutopilotView::WaterPercent() const {
  MyGUIManager* h = hud();
  if (!h || !h->textWater) return kUnreadable;
  int percent = kUnreadable;
  // Reading stops after the number, so "85%" gives 85. A negative reading is passed on as it is,
  // which is why kUnreadable lies far below zero instead of at -1.
  if (std::sscanf(h->textWater->text.c_str(), "%d", &percent) != 1) return kUnreadable;
  return percent;
}

fc::GameObject* AutopilotView::firefighter() const {
  auto* controller = engine_.FindObjectOfType<FPSController>();
  return controller ? &controller->gameObject() : nullptr;
}

std::vector<AutopilotView::Car> AutopilotView::traffic() const {
  std::vector<Car> cars;
  for (CarAIScript* car : engine_.FindObjectsOfType<CarAIScript>()) {
    const fc::Transform& t = car->gameObject().transform();
    glm::vec3 p = t.position();
    glm::vec3 f = t.forward();
    glm::vec2 h(f.x, f.z);
    // Uses the same +z fallback as vehicleHeading, so each heading has length 1.
    cars.push_back({{p.x, p.z}, glm::length(h) > 1e-4f ? glm::normalize(h) : glm::vec2(0.0f, 1.0f)});
  }
  return cars;
}

std::vector<AutopilotView::Drop> AutopilotView::water() const {
  std::vector<Drop> drops;
  for (WaterBulletScript* drop : engine_.FindObjectsOfType<WaterBulletScript>()) {
    fc::GameObject& go = drop->gameObject();
    auto* body = go.GetComponent<fc::Rigidbody>();
    // A drop without a Rigidbody is reported with zero velocity. Position and velocity are those
    // of this moment, while the object reference lets a caller recognise the same drop in a later
    // call.
    drops.push_back({&go, go.transform().position(), body ? body->velocity() : glm::vec3(0.0f)});
  }
  return drops;
}

bool AutopilotView::Burning(const FireScript& fire) {
  return fire.health > 0;
}

// Without a volume object this is the fire's own position; with a volume but no box on it, the
// volume's origin.
glm::vec3 AutopilotView::FireCentre(const FireScript& fire) {
  const fc::GameObject* volume = fire.colliderGameObject.get();
  if (!volume) return fire.gameObject().transform().position();
  const fc::Transform& t = volume->transform();
  glm::vec3 centre(0.0f);
  if (auto* box = volume->GetComponent<fc::BoxCollider>()) centre = box->center;
  // The box centre is in the volume's local space; the 1 in the fourth component makes the matrix
  // apply its translation along with rotation and scale.
  return glm::vec3(t.localToWorldMatrix() * glm::vec4(centre, 1.0f));
}

// CannonPilot takes its aim points and its firing tolerance from this size, so a change here
// alters both. A box of (1, 2, 1) at scale (3, 1, 1) becomes (3, 2, 1) and gives 3; a volume
// without a box counts as a unit cube before scaling, and no volume at all gives 1.
float AutopilotView::FireSize(const FireScript& fire) {
  const fc::GameObject* volume = fire.colliderGameObject.get();
  if (!volume) return 1.0f;
  glm::vec3 size(1.0f);
  if (auto* box = volume->GetComponent<fc::BoxCollider>()) size = box->size;
  size *= glm::abs(volume->transform().lossyScale());
  return std::max({size.x, size.y, size.z});
}

}  // namespace game
