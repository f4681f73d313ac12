/*
 * Runs a vehicle's water cannon: aiming, shots, tank and sounds. OnFirstFrame fills the tank, but
 * the gun does nothing by itself until SetGun has gathered its parts and raised gunEnabled. From
 * then on OnFrame reads the stick and the attack button and starts shots, while OnPhysicsStep
 * turns the aim into a pose. DisableGun ends both and silences the effects. The water meter is
 * refreshed whenever the count in bullets changes.
 */
#include "game/vehicles/gun_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/water_bullet_script.hpp"
#include "game/vehicles/switch_looped_sound.hpp"

namespace game {

namespace {

// An empty tank has no scale to show; the meter keeps what it showed rather than dividing by zero.
void ShowWater(int left, int capacity) {
  if (capacity <= 0) return;
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->SetWater(left, capacity);
}

}  // namespace

void GunScript::Reflect(fc::Reflector<GunScript>& r) {
  // The entries that go through aim show its angles and stick values as if they were fields of the
  // gun itself.
  r.Field("bulletForce", &GunScript::bulletForce)
      .Field("startBullets", &GunScript::startBullets)
      .Field("bullets", &GunScript::bullets)
      .Field("shootSpeed", &GunScript::shootSpeed)
      .Field("bulletSpawnPoint", &GunScript::bulletSpawnPoint)
      .Field("waterEffect", &GunScript::waterEffect)
      .Field("gunPushka", &GunScript::gunPushka)
      .Field("shoot", &GunScript::shoot)
      .Field("gunEnabled", &GunScript::gunEnabled)
      .Field("yMinRotation", &GunScript::yMinRotation)
      .Field("yMaxRotation", &GunScript::yMaxRotation)
      .Field("gunRotateX", &GunScript::aim, &TurretAim::yaw)
      .Field("gunRotateY", &GunScript::aim, &TurretAim::pitch)
      .Field("mouseX", &GunScript::aim, &TurretAim::stickX)
      .Field("mouseY", &GunScript::aim, &TurretAim::stickY)
      .Field("rotateSpeed", &GunScript::rotateSpeed)
      .Field("startShoot", &GunScript::startShoot)
      .Field("hasStoika", &GunScript::hasStoika)
      .Field("waterParticle", &GunScript::waterParticle)
      .Field("wAudioSource", &GunScript::wAudioSource)
      .Field("gunRotationAudioSource", &GunScript::gunRotationAudioSource)
      .Field("setEffect", &GunScript::setEffect)
      .Field("setRotationSound", &GunScript::setRotationSound)
      .Field("goTransform", &GunScript::goTransform)
      .Op("SetGun", &GunScript::SetGun)
      .Op("AddWater", &GunScript::AddWater)
      .Op("DisableGun", &GunScript::DisableGun)
      .Op("Shoot", &GunScript::Shoot)
      .Op("SetEffect", &GunScript::SetEffect)
      .Op("SetRotationSound", &GunScript::SetRotationSound);
}

void GunScript::OnFirstFrame() {
  // OnPhysicsStep negates and swaps these limits, so -65 and 0 allow pitch angles from 0 to 65:
  // the helicopter's nozzle points level or down, never up.
  if (MyGameManager::helicopter) {
    yMinRotation = -65.0f;
    yMaxRotation = 0.0f;
  }
  // Every vehicle index must have an entry in the world's list; without one the tank keeps its data.
  int capacity = startBullets;
  if (MyGameManager* world = MyGameManager::myGameManager.get()) {
    const int index = MyGameSaver::PlayerCCar();
    if (index >= 0 && index < static_cast<int>(world->carWaterList.size()))
      capacity = world->carWaterList[index];
  }
  startBullets = bullets = capacity;
  ShowWater(capacity, capacity);
}

void GunScript::AddWater(float a) {
  // The gain is a share of what is left, not of the full tank, and its fraction is dropped: 25
  // shots and a = 0.5 add 12 and make 37. An empty tank gains nothing.
  bullets += static_cast<int>(static_cast<float>(bullets) * a);
  // The new amount becomes the full mark, so the meter shows a full tank again.
  startBullets = bullets;
  ShowWater(bullets, bullets);
}

void GunScript::SetGun() {
  goTransform = &transform();
  wAudioSource = gameObject().GetComponent<fc::AudioSource>();
  waterParticle = nullptr;
  if (waterEffect) {
    waterParticle = waterEffect->gameObject().GetComponentInChildren<fc::ParticleEmitter>(true);
    // Stopped directly, because SetEffect(false) returns early when the effect already counts as
    // off.
    if (waterParticle) waterParticle->Stop();
  }
  // Created once; a repeated SetGun keeps the source it has.
  if (!gunRotationAudioSource) gunRotationAudioSource = CreateMotorSound("GunRotationSound");
  // Decides whether OnPhysicsStep splits yaw and pitch between two transforms or gives both to
  // this one.
  hasStoika = static_cast<bool>(gunPushka);
  // The game has no editor build, so the device speed always applies.
  rotateSpeed = 12.0f;
  gunEnabled = true;
}

void GunScript::DisableGun() {
  gunEnabled = false;
  // OnFrame returns early once the gun is off and would no longer stop the water or the motor
  // sound, so both are stopped here.
  SetEffect(false);
  SetRotationSound(false);
}

void GunScript::OnFrame() {
  if (!gunEnabled) return;
  aim.ReadStick();
  SetRotationSound(aim.isTurning());
  shoot = fc::TouchControls::GetButton("AttackButton");
  if (!shoot) {
    SetEffect(false);
    return;
  }
  SetEffect(true);
  // startShoot stays up for the whole wait, so a held button fires once per interval and quick
  // taps fire no faster.
  if (!startShoot) StartRoutine(StartShoot());
}

fc::Routine GunScript::StartShoot() {
  startShoot = true;
  Shoot();
  // shootSpeed is the pause between shots in seconds, so a larger value fires more slowly: 0.2
  // allows at most about five shots a second.
  co_await fc::Seconds{shootSpeed};
  startShoot = false;
}

void GunScript::Shoot() {
  bullets -= 1;
  // A gun without a spawn point throws from its own transform.
  const fc::Transform& nozzle = bulletSpawnPoint ? *bulletSpawnPoint : transform();
  WaterBulletScript::Throw(MySpawnManager::Spawn("WaterBullet", nozzle.position(), nozzle.rotation()), nozzle,
                           bulletForce);
  ShowWater(bullets, startBullets);
  // A tank of N gives N shots; the one after them is still thrown and fails the mission.
  if (bullets < 0)
    if (MissionScript* mission = MissionScript::cMission.get()) mission->FMission();
}

void GunScript::OnPhysicsStep() {
  if (!gunEnabled || !goTransform) return;
  const float step = fc::Engine::Current()->time().fixedDeltaTime();
  // The limits are of the nozzle's rise: a negative pitch angle raises it.
  aim.Turn(rotateSpeed, step, -yMaxRotation, -yMinRotation);
  fc::Transform& turret = *goTransform;
  // With no separate barrel, both angles are applied to the one transform.
  if (!hasStoika || !gunPushka) {
    aim.Pose(turret);
    return;
  }
  // The turret is reset to face forward in each step before it is turned, because the angles in
  // aim are totals; turning from the last pose would add them up again and again.
  FaceParentForward(turret);
  fc::Transform& barrel = *gunPushka;
  const fc::Transform* turretParent = turret.parent();
  // The barrel is aimed and pitched while the turret still faces forward. The yaw comes last, so
  // that a barrel parented to the turret is carried round with it; yawing first would let
  // SetForward cancel the turn.
  barrel.SetForward(turretParent ? turretParent->forward() : glm::vec3(0.0f, 0.0f, 1.0f));
  barrel.Rotate(glm::vec3(aim.pitch, 0.0f, 0.0f), fc::Space::Self);
  turret.Rotate(glm::vec3(0.0f, aim.yaw, 0.0f), fc::Space::Self);
}

void GunScript::SetEffect(bool a) {
  // OnFrame calls this every frame, so only a change may pass; otherwise Play would be called
  // again on each frame of a held button.
  if (a == setEffect) return;
  if (a) {
    if (wAudioSource) wAudioSource->Play();
    if (waterEffect) waterEffect->Play();
  } else {
    if (waterEffect) waterEffect->Stop();
    if (wAudioSource) wAudioSource->Pause();
  }
  setEffect = a;
}

void GunScript::SetRotationSound(bool a) {
  // The wanted state goes to the helper together with the present one, since OnFrame asks for it
  // every frame and not just on a change.
  SwitchLoopedSound(gunRotationAudioSource.get(), a, setRotationSound);
}

}  // namespace game
