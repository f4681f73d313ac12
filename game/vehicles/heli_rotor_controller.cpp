/*
 * Turns a rotor by a spin angle that grows with the set speed, written over one axis of its
 * starting local rotation on each frame.
 */
#include "game/vehicles/heli_rotor_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"

namespace game {

void HeliRotorController::Reflect(fc::Reflector<HeliRotorController>& r) {
  using H = HeliRotorController;
  r.Field("RotateAxis", &H::RotateAxis)
      .Field("startRotate", &H::startRotate)
      .Property("RotarSpeed", &H::RotarSpeed, &H::SetRotarSpeed)
      .Field("rotateDegree", &H::rotateDegree)
      .Field("OriginalRotate", &H::OriginalRotate)
      .Field("r", &H::r);
}

void HeliRotorController::SetRotarSpeed(float speed) {
  // The test below reads the speed from before this call, so the idle floor takes hold one call
  // late: from 0, setting 1500 leaves r false; setting 0 next sees 1500, sets r and gives 500.
  float floor = r ? kIdleSpeed : 0.0f;
  if (rotarSpeed > kIdleSpeed) {
    r = true;
    floor = kIdleSpeed;
  }
  rotarSpeed = std::clamp(speed, floor, kMaxSpeed);
}

void HeliRotorController::OnFirstFrame() {
  OriginalRotate = transform().localEulerAngles();
  if (startRotate) SetRotarSpeed(kStartSpeed);
}

void HeliRotorController::OnFrame() {
  const float dt = fc::Engine::Current()->time().deltaTime();
  // Wrapping keeps the angle small without a visible jump: 350 plus a step of 30 becomes 20.
  rotateDegree = std::fmod(rotateDegree + rotarSpeed * dt, 360.0f);
  glm::vec3 euler = OriginalRotate;
  euler[static_cast<int>(RotateAxis)] = rotateDegree;
  transform().SetLocalEulerAngles(euler);
}

}  // namespace game
