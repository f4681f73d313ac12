#include "game/vehicles/gun_script.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/time/routine.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"

namespace game {

void GunScript::Reflect(fc::Reflector<GunScript>& r) {
  r.Field("bulletForce", &GunScript::bulletForce)
      .Field("startBullets", &GunScript::startBullets)
      .Field("bullets", &GunScript::bullets)
      .Field("shootSpeed", &GunScript::shootSpeed)
      .Field("bulletSpawnPoint", &GunScript::bulletSpawnPoint)
      .Field("waterEffect", &GunScript::waterEffect)
      .Field("shoot", &GunScript::shoot)
      .Field("gunEnabled", &GunScript::gunEnabled)
      .Field("startShoot", &GunScript::startShoot)
      .Field("setEffect", &GunScript::setEffect)
      .Op("SetGun", &GunScript::SetGun)
      .Op("Shoot", &GunScript::Shoot);
}

void GunScript::OnFirstFrame() {
  int capacity = bullets;
  if (MyGameManager* world = MyGameManager::myGameManager.get()) {
    const int index = MyGameSaver::PlayerCCar();
    if (index >= 0 && index < static_cast<int>(world->carWaterList.size()))
      capacity = world->carWaterList[index];
  }
  startBullets = bullets = capacity;
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get())
    if (capacity > 0) hud->SetWater(capacity, capacity);
}

void GunScript::SetGun() {
  if (waterEffect)
    for (auto* emitter : waterEffect->GetComponentsInChildren<fc::ParticleEmitter>(true)) emitter->Stop();
  gunEnabled = true;
}

void GunScript::OnFrame() {
  if (!gunEnabled) return;
  SetEffect(shoot);
  if (shoot && !startShoot) StartRoutine(StartShoot());
}

fc::Routine GunScript::StartShoot() {
  startShoot = true;
  Shoot();
  co_await fc::Seconds{shootSpeed};
  startShoot = false;
}

void GunScript::Shoot() {
  bullets -= 1;
  fc::Transform& nozzle = bulletSpawnPoint ? bulletSpawnPoint->transform() : transform();
  if (fc::GameObject* particle = MySpawnManager::Spawn("WaterBullet", nozzle.position(), nozzle.rotation()))
    if (auto* body = particle->GetComponent<fc::Rigidbody>()) {
      body->SetVelocity(glm::vec3(0.0f));
      body->AddForce(bulletForce * nozzle.forward());
    }
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get())
    if (startBullets > 0) hud->SetWater(bullets, startBullets);
  // A tank of N gives N shots; the one after them is still thrown and fails the mission.
  if (bullets < 0 && MissionScript::cMission) MissionScript::cMission->FMission();
}

void GunScript::SetEffect(bool a) {
  if (a == setEffect || !waterEffect) return;
  for (auto* emitter : waterEffect->GetComponentsInChildren<fc::ParticleEmitter>(true))
    a ? emitter->Play() : emitter->Stop();
  setEffect = a;
}

}  // namespace game
