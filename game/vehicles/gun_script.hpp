#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/vehicles/turret_aim.hpp"

namespace fc {
template <class T>
class Reflector;
class Routine;
class Transform;
class ParticleEmitter;
class AudioSource;
}  // namespace fc

namespace game {

// The vehicle's water cannon: a turret that the joystick turns and pitches within its limits, and a tank
// counted in shots that the fire button empties as pooled water particles thrown from the nozzle. The
// tank is filled from the world configuration on the vehicle's first frame; the cannon mode itself starts
// with SetGun. Emptying the tank below zero fails the mission.
class GunScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<GunScript>& r);

  // Force along the nozzle given to each water particle, as an ordinary force (not an impulse).
  float bulletForce = 40.0f;
  // Tank capacity in shots (the meter's full scale) and the shots left.
  int startBullets = 0;
  int bullets = 0;
  // Seconds of game time between two shots.
  float shootSpeed = 0.5f;
  // The nozzle: where the water leaves and which way.
  fc::Ref<fc::Transform> bulletSpawnPoint;
  // The visible spray; its object's emitters and those below it play while the button is held.
  fc::Ref<fc::ParticleEmitter> waterEffect;
  // Optional separate barrel: when set, the turret only turns and the barrel pitches on its own.
  fc::Ref<fc::Transform> gunPushka;
  // The fire button is held this frame.
  bool shoot = false;
  // The cannon mode is active.
  bool gunEnabled = false;

  void OnFirstFrame();
  void OnFrame();
  void OnPhysicsStep();

  void SetGun();
  // Enlarges the tank by the fraction a of what it holds, truncated; the result is the new capacity.
  void AddWater(float a);
  void DisableGun();
  void Shoot();
  void SetEffect(bool a);
  void SetRotationSound(bool a);

 private:
  fc::Routine StartShoot();

  // Pitch limits in degrees; negative pitch raises the nozzle.
  float yMinRotation = -15.0f;
  float yMaxRotation = 40.0f;
  // The turret's yaw and pitch and the stick that turns them (data and scripts: gunRotateX, gunRotateY,
  // mouseX, mouseY).
  TurretAim aim;
  // Degrees per second at full deflection; the game runs at 12 (25 is the desk-testing speed).
  float rotateSpeed = 25.0f;
  bool startShoot = false;
  bool hasStoika = false;
  fc::Ref<fc::ParticleEmitter> waterParticle;
  fc::Ref<fc::AudioSource> wAudioSource;
  fc::Ref<fc::AudioSource> gunRotationAudioSource;
  bool setEffect = false;
  bool setRotationSound = false;
  fc::Ref<fc::Transform> goTransform;
};

}  // namespace game
