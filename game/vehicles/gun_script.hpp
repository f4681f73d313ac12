#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Routine;
}  // namespace fc

namespace game {

// The vehicle's water cannon as the mission flow needs it: the tank and its meter, and shots of pooled
// water particles from the nozzle while `shoot` is held. A small body: aiming with the joystick, the
// motor sound and reading the fire button from the touch controls come with the vehicle; until then
// `shoot` is written by whoever holds the button (scripts, tests).
class GunScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<GunScript>& r);

  // Force along the nozzle given to each particle, as an ordinary force over one physics step.
  float bulletForce = 40.0f;
  int startBullets = 0;
  int bullets = 0;
  // Seconds between two shots.
  float shootSpeed = 0.5f;
  // The nozzle: where the water leaves and which way.
  fc::Ref<fc::GameObject> bulletSpawnPoint;
  // The visible spray, played while the button is held.
  fc::Ref<fc::GameObject> waterEffect;
  bool shoot = false;
  bool gunEnabled = false;

  void OnFirstFrame();
  void OnFrame();

  void SetGun();
  void Shoot();

 private:
  fc::Routine StartShoot();
  void SetEffect(bool a);

  bool startShoot = false;
  bool setEffect = false;
};

}  // namespace game
