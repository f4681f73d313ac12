#include "game/vehicles/player_car.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/ladder_script.hpp"

namespace game {

fc::Ref<PlayerCar> PlayerCar::playerCar;
fc::Ref<fc::GameObject> PlayerCar::playerCarGo;

void PlayerCar::Reflect(fc::Reflector<PlayerCar>& r) {
  r.Static("playerCar", &playerCar)
      .Static("playerCarGo", &playerCarGo)
      .Field("frontLights", &PlayerCar::frontLights)
      .Field("showLights", &PlayerCar::showLights)
      .Field("setSiren", &PlayerCar::setSiren)
      .Field("sirenAudioSource", &PlayerCar::sirenAudioSource)
      .Op("SetWaterGun", &PlayerCar::SetWaterGun)
      .Op("SetLadder", &PlayerCar::SetLadder)
      .Op("StopCar", &PlayerCar::StopCar)
      .Op("ShowLights", &PlayerCar::ShowLights)
      .Op("SetSiren", &PlayerCar::SetSiren);
}

void PlayerCar::OnCreate() {
  playerCar = this;
  playerCarGo = &gameObject();
}

void PlayerCar::OnDestroy() {
  if (playerCar.get() == this) {
    playerCar = nullptr;
    playerCarGo = nullptr;
  }
}

void PlayerCar::SetWaterGun() {
  fc::Engine& engine = *fc::Engine::Current();
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowWaterGunController();
  if (auto* gun = engine.FindObjectOfType<GunScript>()) gun->SetGun();
  if (auto* cameras = engine.FindObjectOfType<CameraManager>()) cameras->WaterGunCamera();
  StopCar();
}

void PlayerCar::SetLadder() {
  fc::Engine& engine = *fc::Engine::Current();
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowLadderController();
  if (auto* ladder = engine.FindObjectOfType<LadderScript>()) ladder->SetLadder();
  if (auto* cameras = engine.FindObjectOfType<CameraManager>()) cameras->WaterLadderCamera();
  StopCar();
}

void PlayerCar::StopCar() {
  if (setSiren) SetSiren();
  if (auto* body = gameObject().GetComponent<fc::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
}

void PlayerCar::ShowLights() {
  showLights = !showLights;
  if (frontLights) frontLights->SetActive(showLights);
}

void PlayerCar::SetSiren() {
  if (!sirenAudioSource) {
    fc::GameObject* go = fc::Engine::Current()->CreateObject("SirenSound");
    auto* source = go->AddComponent<fc::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    if (MyGameManager* world = MyGameManager::myGameManager.get()) {
      source->clip = world->sirenAudioClip;
      source->volume = world->sirenVolume;
    }
    sirenAudioSource = source;
  }
  const bool wasSounding = setSiren;
  setSiren = !setSiren;
  if (wasSounding)
    sirenAudioSource->Stop();
  else
    sirenAudioSource->Play();
}

}  // namespace game
