/*
 * Keeps a turret's pitch and yaw and turns the joystick into changes of them. The order is
 * ReadStick, Turn, Pose, since Turn uses the stick as last read and Pose the angles as last
 * turned. CreateMotorSound makes the looping source that goes with the movement.
 */
#include "game/vehicles/turret_aim.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"

namespace game {

void TurretAim::ReadStick() {
  stickX = fc::TouchControls::GetAxis("Horizontal");
  stickY = fc::TouchControls::GetAxis("Vertical");
}

bool TurretAim::isTurning() const {
  return std::fabs(stickX) + std::fabs(stickY) > 0.1f;
}

void TurretAim::Turn(float speed, float dt, float minPitch, float maxPitch) {
  // A full upward push at 30 degrees per second lowers the pitch by 3 in a tenth of a second.
  pitch = std::min(std::max(pitch - stickY * speed * dt, minPitch), maxPitch);
  yaw += stickX * speed * dt;
}

void TurretAim::Pose(fc::Transform& t) const {
  // Starting from the parent's forward each time keeps earlier turns from adding up.
  FaceParentForward(t);
  t.Rotate(glm::vec3(pitch, yaw, 0.0f), fc::Space::Self);
}

void FaceParentForward(fc::Transform& t) {
  const fc::Transform* parent = t.parent();
  t.SetForward(parent ? parent->forward() : glm::vec3(0.0f, 0.0f, 1.0f));
}

fc::AudioSource* CreateMotorSound(const std::string& objectName) {
  fc::GameObject* soundObject = fc::Engine::Current()->CreateObject(objectName);
  fc::AudioSource* source = soundObject->AddComponent<fc::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  if (MyGameManager* world = MyGameManager::myGameManager.get()) {
    source->clip = world->gunRotationSound;
    source->volume = world->gunRotationVolume;
  }
  return source;
}

}  // namespace game
