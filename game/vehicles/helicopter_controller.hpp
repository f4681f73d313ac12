#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class Rigidbody;
struct Contact;
}  // namespace fc

namespace game {

class HeliRotorController;

// Flies the helicopter by forces on its rigid body: lift from an engine force that the gas and brake
// pedals raise and lower, a forward push and a turning torque from the stick, and a tilt set directly
// on its rotation. The pedals are read each frame, the forces applied each physics step.
class HelicopterController final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<HelicopterController>& r);

  // Engine sound; its pitch follows the engine force.
  fc::Ref<fc::AudioSource> HelicopterSound;
  fc::Ref<HeliRotorController> MainRotorController;
  fc::Ref<HeliRotorController> SubRotorController;
  // Turning torque at full sideways stick, per unit of mass; also the rate at which the turn settles.
  float TurnForce = 3.0f;
  // Forward push at full forward stick, per unit of mass (units per second squared).
  float ForwardForce = 10.0f;
  // Nose-down tilt at full forward stick and bank at full sideways stick, degrees.
  float ForwardTiltForce = 20.0f;
  float TurnTiltForce = 30.0f;
  // The world height at which the lift has fallen to nothing.
  float EffectiveHeight = 100.0f;
  // How much less the helicopter turns while flying forward: at full forward stick it turns half as
  // much with the default 1.5.
  float turnTiltForcePercent = 1.5f;
  // The helicopter touches something; the stick is ignored until it is clear.
  bool IsOnGround = true;

  // Lift acceleration, units per second squared. Setting it drives the rotors and the sound's pitch.
  float EngineForce() const { return engineForce; }
  void SetEngineForce(float e);

  // Flight control is on: false once the helicopter has been stopped.
  bool CanControl() const { return canControl; }

  // Levels the helicopter and freezes it in place; the pedals still drive the rotors afterwards.
  void StopHelicopter();

  void OnCreate();
  void OnFirstFrame();
  void OnFrame();
  void OnPhysicsStep();
  void OnContactBegin(const fc::Contact& contact);
  void OnContactEnd(const fc::Contact& contact);

  // The engine force follows time: at 60 frames a second the gas adds 0.1 a frame and the brake takes
  // 0.12, on a slower device the same per second.
  static constexpr float kGasRate = 6.0f;
  static constexpr float kBrakeRate = 7.2f;
  // Rotor spin and sound pitch per unit of engine force, and the pitch's ceiling.
  static constexpr float kMainRotorPerForce = 80.0f;
  static constexpr float kTailRotorPerForce = 40.0f;
  static constexpr float kForcePerPitch = 40.0f;
  static constexpr float kMaxPitch = 1.2f;

 private:
  fc::Ref<fc::Rigidbody> helicopterRigidbody;
  float engineForce = 0.0f;
  // The stick: x sideways, y forward, each -1..1.
  glm::vec2 hMove{0.0f};
  // The smoothed tilt: x bank, y pitch, degrees.
  glm::vec2 hTilt{0.0f};
  // The smoothed turning torque.
  float hTurn = 0.0f;
  bool canControl = true;
};

}  // namespace game
