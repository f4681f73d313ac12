#include "game/menus/backdrop_rest.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "game/menus/my_rotation_script.hpp"
#include "game/menus/siren_blinker.hpp"
#include "game/traffic/car_ai_script.hpp"

namespace game {

namespace {

glm::vec3 AxisOf(RotationAxis axis) {
  switch (axis) {
    case RotationAxis::x:
      return {1, 0, 0};
    case RotationAxis::z:
      return {0, 0, 1};
    default:
      return {0, 1, 0};
  }
}

}  // namespace

void BackdropRest::OnFrame() {
  fc::Engine& engine = *fc::Engine::Current();
  const bool idle = engine.secondsSinceInput() >= idleSeconds;
  if (idle && !resting_) Rest();
  if (!idle && resting_) Wake();
  // Real time: the menu's drift does not follow a game time scale.
  const float dt = engine.time().unscaledDeltaTime();
  const float step = settleSeconds > 0.0f ? dt / settleSeconds : 1.0f;
  drift_ = std::clamp(drift_ + (resting_ ? -step : step), 0.0f, 1.0f);
  // Smoothstep: the camera and the cars slow into their stop and gather speed again without a jolt.
  const float share = drift_ * drift_ * (3.0f - 2.0f * drift_);
  if (fc::Camera* camera = fc::Camera::main())
    if (auto* animator = camera->gameObject().GetComponent<fc::Animator>()) animator->speed = share;
  for (const fc::Ref<CarAIScript>& car : cars_)
    if (car) car->SetSpeedShare(share);
  if (!resting_ && drift_ >= 1.0f) cars_.clear();
}

void BackdropRest::Rest() {
  resting_ = true;
  fc::Engine& engine = *fc::Engine::Current();
  rotors_.clear();
  for (MyRotationScript* rotor : engine.FindObjectsOfType<MyRotationScript>()) {
    rotors_.emplace_back(rotor);
    fc::GameObject* go = &rotor->gameObject();
    fc::Tween::Cancel(go);
    if (rotor->rotateSpeed <= 0.0f) continue;
    // The spin slows evenly to a stop over the settle time: the angle turned is the integral of a speed
    // falling linearly from the rotor's own to none.
    const glm::quat start = rotor->local ? go->transform().localRotation() : go->transform().rotation();
    const glm::vec3 axis = AxisOf(rotor->rotationAxis);
    const float full = 360.0f * rotor->rotateSpeed * settleSeconds;
    const bool local = rotor->local;
    fc::Tween::Value(
        go,
        [go, start, axis, full, local](float u) {
          const glm::quat turn = glm::angleAxis(glm::radians(full * (u - 0.5f * u * u)), axis);
          if (local)
            go->transform().SetLocalRotation(start * turn);
          else
            go->transform().SetRotation(turn * start);
        },
        0.0f, 1.0f, settleSeconds);
  }
  cars_.clear();
  for (CarAIScript* car : engine.FindObjectsOfType<CarAIScript>())
    if (car->garageAi) cars_.emplace_back(car);
  beacons_.clear();
  for (SirenBlinker* beacon : engine.FindObjectsOfType<SirenBlinker>()) {
    beacons_.emplace_back(beacon);
    beacon->CancelInvoke();
    // Both halves stay lit: a parked vehicle with its lights on, not one that blinked out.
    if (beacon->lSiren) beacon->lSiren->SetActive(true);
    if (beacon->rSiren) beacon->rSiren->SetActive(true);
  }
}

void BackdropRest::Wake() {
  resting_ = false;
  for (const fc::Ref<MyRotationScript>& rotor : rotors_) {
    if (!rotor) continue;
    fc::Tween::Cancel(&rotor->gameObject());
    // Its spin starts again from where the rotor stopped.
    rotor->OnFirstFrame();
  }
  rotors_.clear();
  for (const fc::Ref<SirenBlinker>& beacon : beacons_)
    if (beacon) beacon->OnFirstFrame();
  beacons_.clear();
}

void BackdropRest::Reflect(fc::Reflector<BackdropRest>& r) {
  r.Field("idleSeconds", &BackdropRest::idleSeconds)
      .Field("settleSeconds", &BackdropRest::settleSeconds)
      .Property("resting", &BackdropRest::resting);
}

}  // namespace game
