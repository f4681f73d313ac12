#pragma once

#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/template.hpp"

namespace fc {
template <class T>
class Reflector;
class Routine;
class Transform;
class GameObject;
class ParticleEmitter;
class AudioSource;
}  // namespace fc

namespace game {

// The hose: while the fire button is held it throws pooled water particles from the nozzle, one every
// shootSpeed seconds, with the spray and its sound on. It goes on with the water left in the vehicle's
// tank, and running it dry fails the mission as the cannon does.
class WeaponController final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<WeaponController>& r);

  // The water particle, spawned from the object pool.
  fc::Asset<fc::Template> bullet;
  // Force along the nozzle given to each particle, as an ordinary force (not an impulse).
  float bulletForce = 30.0f;
  // Shots left; the vehicle's tank replaces it when the hose is first taken up.
  int bullets = 100;
  // Seconds of game time between two shots.
  float shootSpeed = 0.2f;
  fc::Ref<fc::Transform> bulletSpawnPoint;
  // The visible spray: an object with a particle emitter.
  fc::Ref<fc::GameObject> waterEffect;

  void OnEnable();
  void OnDisable();
  void OnFrame();

  void Shoot();
  void SetEffect(bool a);
  void EnableGun();
  void DisableGun();

 private:
  fc::Routine StartShoot();

  int startBullets = 0;
  bool shoot = false;
  bool startShoot = false;
  fc::Ref<fc::AudioSource> wAudioSource;
  bool isInit = false;
  bool setEffect = false;
  fc::Ref<fc::ParticleEmitter> wParticleEmitter;
};

}  // namespace game
