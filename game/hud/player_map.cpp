/*
 * Keeps a marker on the player's vehicle and turns it to the vehicle's heading. The first frame
 * binds both transforms and detaches the marker; every later frame copies the position and derives
 * a fresh rotation. Without a vehicle the binding is skipped and the object is switched off.
 */
#include "game/hud/player_map.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {
constexpr float kPlayerMarkerScale = 100.0f;
}

void PlayerMap::Reflect(fc::Reflector<PlayerMap>& r) {
  r.Field("playerTransform", &PlayerMap::playerTransform)
      .Field("a", &PlayerMap::a)
      .Op("SetScale", &PlayerMap::SetScale);
}

// Pitch drops out because only the ground-plane parts of forward are used. The x part goes first
// in atan2, which puts 0 at +Z: forward (1, 0, 0) gives 90 and (0, 0, -1) gives 180.
float PlayerMap::Heading(const fc::Transform& t) {
  const glm::vec3 forward = t.forward();
  // A vehicle standing on its nose has no heading left; it keeps north.
  if (std::fabs(forward.x) + std::fabs(forward.z) < 1e-6f) return 0.0f;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

void PlayerMap::OnFirstFrame() {
  if (!PlayerCar::playerCarGo) {
    gameObject().SetActive(false);
    return;
  }
  myTransform = &transform();
  playerTransform = &PlayerCar::playerCarGo->transform();
  // Once detached, the marker inherits no movement, turn or scale from a former parent.
  transform().SetParent(nullptr);
  SetScale(kPlayerMarkerScale);
}

void PlayerMap::OnFrame() {
  if (!playerTransform || !myTransform) return;
  myTransform->SetPosition(playerTransform->position());
  a = glm::vec3(0.0f, Heading(*playerTransform), 0.0f);
  myTransform->SetRotation(glm::quat(glm::radians(a)));
}

void PlayerMap::SetScale(float size) {
  if (transform().childCount() > 0) transform().GetChild(0)->SetLocalScale(glm::vec3(size));
}

}  // namespace game
