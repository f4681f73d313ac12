/*
 * Places the main camera behind the followed vehicle. OnFrame turns the vehicle's velocity into a
 * smoothed tilt and a field of view, and FallowCamera then sets position and rotation, called
 * either after the frame or in the physics step as fixedUpdate decides. The current yaw and height
 * are not stored apart: each step reads them back from the camera's own transform and eases from
 * there.
 */
#include "game/vehicles/chase_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/angles.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

fc::Ref<ChaseCamera> ChaseCamera::instance;

void ChaseCamera::Reflect(fc::Reflector<ChaseCamera>& r) {
  r.Static("instance", &instance)
      .Field("playerCar", &ChaseCamera::playerCar)
      .Field("f", &ChaseCamera::f)
      .Field("distance", &ChaseCamera::distance)
      .Field("height", &ChaseCamera::height)
      .Field("helicopterHeight", &ChaseCamera::helicopterHeight)
      .Field("heightOffset", &ChaseCamera::heightOffset)
      .Field("heightDamping", &ChaseCamera::heightDamping)
      .Field("rotationDamping", &ChaseCamera::rotationDamping)
      .Field("minimumFOV", &ChaseCamera::minimumFOV)
      .Field("maximumFOV", &ChaseCamera::maximumFOV)
      .Field("playerRigid", &ChaseCamera::playerRigid)
      .Field("cam", &ChaseCamera::cam)
      .Field("tiltAngle", &ChaseCamera::tiltAngle)
      .Field("fixedUpdate", &ChaseCamera::fixedUpdate)
      .Op("FallowCamera", &ChaseCamera::FallowCamera);
}

void ChaseCamera::OnCreate() {
  instance = this;
}

void ChaseCamera::OnDestroy() {
  // Clears the reference only if it still points here, since a camera created later may have taken
  // it over.
  if (instance.get() == this) instance = nullptr;
}

void ChaseCamera::OnFirstFrame() {
  SetUp();
}

void ChaseCamera::SetUp() {
  if (!playerCar) {
    // The vehicle may be created after the camera; the set-up is tried again every frame.
    if (!PlayerCar::playerCar || !PlayerCar::playerCarGo) return;
    playerCar = &PlayerCar::playerCarGo->transform();
  }
  playerRigid = playerCar->gameObject().GetComponent<fc::Rigidbody>();
  cam = gameObject().GetComponent<fc::Camera>();
  // FallowCamera reads only height, so the helicopter's value replaces it for as long as this
  // camera lives.
  if (MyGameManager::helicopter) {
    fixedUpdate = true;
    height = helicopterHeight;
  }
}

void ChaseCamera::OnFrame() {
  if (!playerCar) {
    SetUp();
    return;
  }
  if (!playerRigid) return;
  const float dt = fc::Engine::Current()->time().deltaTime();
  const glm::vec3 velocity = playerRigid->velocity();
  const float lateral = playerCar->InverseTransformDirection(velocity).x;
  // Sliding towards the vehicle's local +x gives a negative tilt. At 20 units per second sideways
  // the goal is -20, and a frame of 0.02 s closes 4% of the gap, from 0 to -0.8.
  tiltAngle = LerpClamped(tiltAngle, std::clamp(-lateral, -35.0f, 35.0f), 2.0f * dt);
  // With the default limits, 25 units per second gives 25 * 3 / 150 = 0.5 and so 60 degrees; the
  // widest view is reached at 50.
  if (cam) cam->fieldOfView = LerpClamped(minimumFOV, maximumFOV, glm::length(velocity) * 3.0f / 150.0f);
}

void ChaseCamera::OnAfterFrame() {
  // Just one of this and OnPhysicsStep follows, each with the time step of its own loop, so the
  // damping fits the rate it is called at.
  if (!fixedUpdate) FallowCamera(fc::Engine::Current()->time().deltaTime());
}

void ChaseCamera::OnPhysicsStep() {
  if (fixedUpdate) FallowCamera(fc::Engine::Current()->time().fixedDeltaTime());
}

void ChaseCamera::FallowCamera(float dt) {
  if (!playerCar || !playerRigid) return;
  const glm::vec3 velocity = playerRigid->velocity();
  const float speed = glm::length(velocity);
  const float forward = playerCar->InverseTransformDirection(velocity).z * 3.0f;

  float wantedYaw = playerCar->eulerAngles().y;
  // forward is already scaled by 3, so the threshold is a third of a unit per second. The damping
  // starts at 0.3 at rest and reaches 3 at 4.5 units per second. With f off, speeds between the
  // two thresholds keep the last damping.
  if (f || forward >= 1.0f) {
    rotationDamping = LerpClamped(0.0f, 3.0f, speed * 3.0f / 15.0f + 0.1f);
  } else if (forward <= -1.0f) {
    // Reversing: the camera swings round to face the vehicle's front.
    wantedYaw += 180.0f;
    // Full damping comes later in reverse, at 40/3 units per second, and there is none at rest.
    rotationDamping = LerpClamped(0.0f, 3.0f, speed * 3.0f / 40.0f);
  }

  const float yaw = LerpAngleDegrees(transform().eulerAngles().y, wantedYaw, rotationDamping * dt);
  // At rest the camera sits a unit lower; it reaches full height at 20/3 units per second.
  const float dip = LerpClamped(-1.0f, 0.0f, speed * 3.0f / 20.0f);
  const glm::vec3 target = playerCar->position();
  const float cameraHeight =
      LerpClamped(transform().position().y, target.y + height + dip, heightDamping * dt);

  // Despite its name this points ahead along the eased yaw; subtracting it is what puts the camera
  // behind the vehicle.
  const glm::vec3 back = fc::QuatFromEuler(glm::vec3(0.0f, yaw, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 position = target - distance * back;
  // The offset is level, so the damped height is put in separately.
  position.y = cameraHeight;
  transform().SetPosition(position);
  transform().LookAt(target + glm::vec3(0.0f, heightOffset, 0.0f));

  // LookAt sets the rotation anew, so the roll has to come after it. tiltAngle may go as far as 35
  // either way, but no more than 10 degrees of it is shown.
  glm::vec3 euler = transform().eulerAngles();
  euler.z = std::clamp(tiltAngle, -10.0f, 10.0f);
  transform().SetEulerAngles(euler);
}

}  // namespace game
