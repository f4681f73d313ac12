#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class Routine;
class VehiclePhysics;
}  // namespace fc

namespace game {

// The player's vehicle: one of the five fire engines or the helicopter. It publishes itself through
// the statics, feeds the drive buttons to the car physics, runs the lights, the light bar, the siren
// and the radio, fails the mission when the vehicle falls out of the world, and switches out of
// driving into the water-cannon or the ladder mode, which stops the vehicle for good.
class PlayerCar final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<PlayerCar>& r);

  static fc::Ref<PlayerCar> playerCar;
  static fc::Ref<fc::GameObject> playerCarGo;
  // None on the helicopter.
  static fc::Ref<fc::VehiclePhysics> vehiclePhysics;

  // Mount points of the cockpit and the bumper camera views.
  fc::Ref<fc::Transform> rulCamPosition;
  fc::Ref<fc::Transform> bumperCamera;
  // The driver figure, hidden in the cockpit and bumper views.
  fc::Ref<fc::GameObject> manModel;
  fc::Ref<fc::GameObject> frontLights;
  // Reversing lights.
  fc::Ref<fc::GameObject> backLights;
  // Brake lights.
  fc::Ref<fc::GameObject> stopLights;
  // The two halves of the light bar.
  fc::Ref<fc::GameObject> lSiren;
  fc::Ref<fc::GameObject> rSiren;

  void OnCreate();
  void OnFirstFrame();
  void OnFrame();

  void SetWaterGun();
  void SetLadder();
  void StopCar();
  // Raises the drive figures by the fraction a (0.25: a quarter faster).
  void AddSpeed(float a);
  // The HUD speed readout, one and a half times the physics speed.
  void SetSpeed();
  // The vehicle physics reports a hard collision with its relative speed.
  void SetCarDamage(float impact);
  void ShowLights();
  void SetSiren();
  void SetRadio(bool a);
  void Siren();
  void CheckY();
  void SetBackLights(bool a);
  void SetStopLights(bool a);

  // The height at or below which the vehicle counts as fallen out of the world.
  static constexpr float kFallHeight = -3.0f;
  // Backwards speed along the vehicle's forward axis, in m/s, above which the reversing lights show;
  // small enough to catch a slow reverse, large enough to ignore a body settling at rest.
  static constexpr float kReverseLightSpeed = 0.1f;

 private:
  fc::Routine StopPlayer();
  // Copies the drive buttons into the car physics while the driver has control.
  void FeedDriveInput();
  // True while the vehicle moves backwards against its own forward direction.
  bool MovingBackwards() const;
  fc::AudioSource* CreateLoopSource(const char* name, bool siren);

  fc::Ref<fc::Transform> goTransform;
  bool getDamage = false;
  fc::Ref<fc::AudioSource> sirenAudioSource;
  fc::Ref<fc::AudioSource> radioAudioSource;
  bool showLights = false;
  bool setStopLights = false;
  bool setBackLights = false;
  bool setSiren = false;
  bool siren = false;
  // Steps of the light bar since it last swapped, for the reduce-flashing setting.
  int sirenStep_ = 0;
  bool setRadio = false;
};

}  // namespace game
