#include "game/vehicles/helicopter_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/angles.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/vehicles/heli_rotor_controller.hpp"
#include "game/vehicles/my_car_input.hpp"

namespace game {

void HelicopterController::Reflect(fc::Reflector<HelicopterController>& r) {
  using H = HelicopterController;
  r.Field("HelicopterSound", &H::HelicopterSound)
      .Field("MainRotorController", &H::MainRotorController)
      .Field("SubRotorController", &H::SubRotorController)
      .Field("helicopterRigidbody", &H::helicopterRigidbody)
      .Field("TurnForce", &H::TurnForce)
      .Field("ForwardForce", &H::ForwardForce)
      .Field("ForwardTiltForce", &H::ForwardTiltForce)
      .Field("TurnTiltForce", &H::TurnTiltForce)
      .Field("EffectiveHeight", &H::EffectiveHeight)
      .Field("turnTiltForcePercent", &H::turnTiltForcePercent)
      .Property("EngineForce", &H::EngineForce, &H::SetEngineForce)
      .Field("hMove", &H::hMove)
      .Field("hTilt", &H::hTilt)
      .Field("hTurn", &H::hTurn)
      .Field("IsOnGround", &H::IsOnGround)
      .Field("canControl", &H::canControl)
      .Op("StopHelicopter", &H::StopHelicopter);
}

void HelicopterController::SetEngineForce(float e) {
  if (MainRotorController) MainRotorController->SetRotarSpeed(e * kMainRotorPerForce);
  if (SubRotorController) SubRotorController->SetRotarSpeed(e * kTailRotorPerForce);
  if (HelicopterSound) HelicopterSound->pitch = std::clamp(e / kForcePerPitch, 0.0f, kMaxPitch);
  engineForce = e;
}

void HelicopterController::OnCreate() {
  // A helicopter in the world makes it a helicopter world, also when placed there by hand.
  MyGameManager::helicopter = true;
}

void HelicopterController::OnFirstFrame() {
  helicopterRigidbody = gameObject().GetComponent<fc::Rigidbody>();
}

void HelicopterController::OnFrame() {
  const float dt = fc::Engine::Current()->time().deltaTime();
  if (MyCarInput::y > 0.0f) SetEngineForce(engineForce + kGasRate * dt);
  if (MyCarInput::y < 0.0f) SetEngineForce(std::max(0.0f, engineForce - kBrakeRate * dt));
  const float h = fc::TouchControls::GetAxis("Horizontal");
  const float v = fc::TouchControls::GetAxis("Vertical");
  // On the ground, and once frozen, the stick keeps its last values.
  if (canControl && !IsOnGround) hMove = {std::clamp(h, -1.0f, 1.0f), std::clamp(v, -1.0f, 1.0f)};
}

void HelicopterController::OnPhysicsStep() {
  if (!canControl || !helicopterRigidbody) return;
  fc::Rigidbody& body = *helicopterRigidbody;
  const float dt = fc::Engine::Current()->time().fixedDeltaTime();
  const float mass = body.mass;

  // Lift fades with height and is gone at EffectiveHeight, which the helicopter can never climb past;
  // an effective height of 0 or less in the data gives no lift instead of a division by it.
  const float height = transform().position().y;
  const float reach = EffectiveHeight > 0.0f ? std::clamp(height / EffectiveHeight, 0.0f, 1.0f) : 1.0f;
  const float lift = LerpClamped(0.0f, engineForce, 1.0f - reach) * mass;
  body.AddRelativeForce({0.0f, lift, 0.0f});

  // Flying forward takes some of the turn away; pulling back only stops the push.
  const float turn = TurnForce * LerpClamped(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)),
                                             std::max(0.0f, hMove.y));
  hTurn = LerpClamped(hTurn, turn, dt * TurnForce);
  body.AddRelativeTorque({0.0f, hTurn * mass, 0.0f});
  body.AddRelativeForce({0.0f, 0.0f, std::max(0.0f, ForwardForce * hMove.y * mass)});

  // Pitch and bank come from the stick alone; only the yaw is left to the physics.
  hTilt.x = LerpClamped(hTilt.x, hMove.x * TurnTiltForce, dt);
  hTilt.y = LerpClamped(hTilt.y, hMove.y * ForwardTiltForce, dt);
  const float yaw = transform().localEulerAngles().y;
  transform().SetLocalEulerAngles({hTilt.y, yaw, -hTilt.x});
}

void HelicopterController::StopHelicopter() {
  canControl = false;
  const float yaw = transform().eulerAngles().y;
  transform().SetEulerAngles({0.0f, yaw, 0.0f});
  // Frozen on every axis: hits from outside no longer move it.
  if (auto* body = gameObject().GetComponent<fc::Rigidbody>()) body->constraints = fc::kFreezeAll;
}

void HelicopterController::OnContactBegin(const fc::Contact& /*contact*/) {
  IsOnGround = true;
}

void HelicopterController::OnContactEnd(const fc::Contact& /*contact*/) {
  IsOnGround = false;
}

}  // namespace game
