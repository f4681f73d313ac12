/*
 * Turns the held attack button into a timed series of water shots with spray and sound. OnFrame
 * reads the button, sets the effect and starts the StartShoot routine, which fires once through
 * Shoot and then waits. startShoot is the gate between them: while it is set, no second routine
 * starts. Each shot lowers the water count, updates the meter and may fail the mission.
 */
#include "game/onfoot/weapon_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/water_bullet_script.hpp"
#include "game/vehicles/gun_script.hpp"

namespace game {

void WeaponController::Reflect(fc::Reflector<WeaponController>& r) {
  r.Field("bullet", &WeaponController::bullet)
      .Field("bulletForce", &WeaponController::bulletForce)
      .Field("bullets", &WeaponController::bullets)
      .Field("shootSpeed", &WeaponController::shootSpeed)
      .Field("bulletSpawnPoint", &WeaponController::bulletSpawnPoint)
      .Field("waterEffect", &WeaponController::waterEffect)
      .Field("startBullets", &WeaponController::startBullets)
      .Field("shoot", &WeaponController::shoot)
      .Field("startShoot", &WeaponController::startShoot)
      .Field("wAudioSource", &WeaponController::wAudioSource)
      .Field("isInit", &WeaponController::isInit)
      .Field("setEffect", &WeaponController::setEffect)
      .Field("wParticleEmitter", &WeaponController::wParticleEmitter)
      .Op("Shoot", &WeaponController::Shoot)
      .Op("SetEffect", &WeaponController::SetEffect)
      .Op("EnableGun", &WeaponController::EnableGun)
      .Op("DisableGun", &WeaponController::DisableGun);
}

void WeaponController::OnEnable() {
  // A switch away ends the shot routine with the object; its flag must not block the next shot.
  startShoot = false;
  // The tank is read on the first enable only; later ones keep the hose's own count, so switching
  // tools does not refill it.
  if (isInit) return;
  // The hose is fed from the vehicle's tank: what the cannon left is what the hose has.
  if (auto* gun = fc::Engine::Current()->FindObjectOfType<GunScript>(true)) {
    bullets = gun->bullets;
    startBullets = gun->startBullets;
  }
  if (waterEffect) wParticleEmitter = waterEffect->GetComponent<fc::ParticleEmitter>();
  wAudioSource = gameObject().GetComponent<fc::AudioSource>();
  isInit = true;
}

void WeaponController::OnDisable() {
  // Put away mid-spray, the hose must start dry when it comes back.
  SetEffect(false);
}

void WeaponController::OnFrame() {
  shoot = fc::TouchControls::GetButton("AttackButton");
  if (!shoot) {
    SetEffect(false);
    return;
  }
  SetEffect(true);
  // This is reached every frame while the button is held, but the flag lets only one routine run
  // at a time.
  if (!startShoot) StartRoutine(StartShoot());
}

fc::Routine WeaponController::StartShoot() {
  // The shot precedes the wait, so a press is answered without delay. Releasing the button does
  // not end the wait, so quick taps on an enabled hose fire no faster than holding: at 0.2 s, five
  // shots a second at most.
  startShoot = true;
  Shoot();
  co_await fc::Seconds{shootSpeed};
  startShoot = false;
}

void WeaponController::Shoot() {
  bullets -= 1;
  // Without a spawn point the particle leaves from the hose's own transform.
  const fc::Transform& nozzle = bulletSpawnPoint ? *bulletSpawnPoint : transform();
  WaterBulletScript::Throw(MySpawnManager::Spawn(bullet, nozzle.position(), nozzle.rotation()), nozzle,
                           bulletForce);
  // Without a vehicle's tank the hose has no scale for the meter, which keeps what it showed.
  if (startBullets > 0)
    if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->SetWater(bullets, startBullets);
  // The count is lowered before this test: with 1 left, a shot gives 0 and passes, and the next
  // gives -1 and fails the mission after its particle is thrown.
  if (bullets < 0)
    if (MissionScript* mission = MissionScript::cMission.get()) mission->FMission();
}

void WeaponController::SetEffect(bool a) {
  // OnFrame calls this every frame, so the sound and emitter are touched only when the state
  // changes.
  if (a == setEffect) return;
  if (a) {
    if (wAudioSource) wAudioSource->Play();
    if (wParticleEmitter) wParticleEmitter->Play();
  } else {
    if (wParticleEmitter) wParticleEmitter->Stop();
    if (wAudioSource) wAudioSource->Pause();
  }
  setEffect = a;
}

// Only the spray object is switched on here; OnFrame still decides when shots are fired.
void WeaponController::EnableGun() {
  if (waterEffect) waterEffect->SetActive(true);
}

void WeaponController::DisableGun() {
  shoot = false;
  if (wAudioSource) wAudioSource->Pause();
  if (waterEffect) waterEffect->SetActive(false);
}

}  // namespace game
