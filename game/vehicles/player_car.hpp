#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
}  // namespace fc

namespace game {

// The player's vehicle as the mission flow needs it: the statics that publish it, the headlights and
// siren toggles of the HUD buttons, and the switches out of driving into the water-cannon and ladder
// modes. A small body; the vehicle's lights, radio, fall check and drive figures come with the vehicle.
class PlayerCar final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<PlayerCar>& r);

  static fc::Ref<PlayerCar> playerCar;
  static fc::Ref<fc::GameObject> playerCarGo;

  fc::Ref<fc::GameObject> frontLights;

  void OnCreate();
  void OnDestroy();

  void SetWaterGun();
  void SetLadder();
  void StopCar();
  void ShowLights();
  void SetSiren();

 private:
  bool showLights = false;
  bool setSiren = false;
  fc::Ref<fc::AudioSource> sirenAudioSource;
};

}  // namespace game
