/*
 * Runs the vehicle the player drives. OnCreate publishes it through three statics; OnFirstFrame
 * starts the light bar and the fall check and waits for the mission; OnFrame moves the MyCarInput
 * values into the car physics and then sets the lamps and the speed readout. Helicopter branches
 * skip the car physics and go to HelicopterController. On a car, SetWaterGun and SetLadder take
 * control away first and then call StopCar, which brings it to rest.
 */
#include "game/vehicles/player_car.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/time/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/menus/siren_blinker.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "game/vehicles/my_car_input.hpp"

namespace game {

fc::Ref<PlayerCar> PlayerCar::playerCar;
fc::Ref<fc::GameObject> PlayerCar::playerCarGo;
fc::Ref<fc::VehiclePhysics> PlayerCar::vehiclePhysics;

namespace {

void SetActiveIfAny(const fc::Ref<fc::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void PlayerCar::Reflect(fc::Reflector<PlayerCar>& r) {
  using P = PlayerCar;
  r.Static("playerCar", &playerCar)
      .Static("playerCarGo", &playerCarGo)
      .Static("vehiclePhysics", &vehiclePhysics)
      .Field("rulCamPosition", &P::rulCamPosition)
      .Field("bumperCamera", &P::bumperCamera)
      .Field("manModel", &P::manModel)
      .Field("frontLights", &P::frontLights)
      .Field("backLights", &P::backLights)
      .Field("stopLights", &P::stopLights)
      .Field("lSiren", &P::lSiren)
      .Field("rSiren", &P::rSiren)
      .Field("goTransform", &P::goTransform)
      .Field("getDamage", &P::getDamage)
      .Field("sirenAudioSource", &P::sirenAudioSource)
      .Field("radioAudioSource", &P::radioAudioSource)
      .Field("showLights", &P::showLights)
      .Field("setStopLights", &P::setStopLights)
      .Field("setBackLights", &P::setBackLights)
      .Field("setSiren", &P::setSiren)
      .Field("siren", &P::siren)
      .Field("setRadio", &P::setRadio)
      .Op("SetWaterGun", &P::SetWaterGun)
      .Op("SetLadder", &P::SetLadder)
      .Op("StopCar", &P::StopCar)
      .Op("AddSpeed", &P::AddSpeed)
      .Op("SetSpeed", &P::SetSpeed)
      .Op("SetCarDamage", &P::SetCarDamage)
      .Op("ShowLights", &P::ShowLights)
      .Op("SetSiren", &P::SetSiren)
      .Op("SetRadio", &P::SetRadio)
      .Op("Siren", &P::Siren)
      .Op("CheckY", &P::CheckY)
      .Op("SetBackLights", &P::SetBackLights)
      .Op("SetStopLights", &P::SetStopLights);
}

void PlayerCar::OnCreate() {
  playerCar = this;
  playerCarGo = &gameObject();
  // The helicopter has no such component, so this also clears what an earlier car left in the
  // static.
  vehiclePhysics = gameObject().GetComponent<fc::VehiclePhysics>();
  goTransform = &transform();

  // The car physics reports hard knocks to whichever vehicle is the player's at that moment.
  if (vehiclePhysics)
    vehiclePhysics->onCollision = [](float relativeSpeed) {
      if (playerCar) playerCar->SetCarDamage(relativeSpeed);
    };

  if (auto* cameras = fc::Engine::Current()->FindObjectOfType<CameraManager>()) {
    cameras->rulCameraTransform = rulCamPosition;
    cameras->bumperCameraTransform = bumperCamera;
  }
}

void PlayerCar::OnFirstFrame() {
  if (!MyGameManager::helicopter) {
    InvokeRepeating([this] { Siren(); }, 0.1f, 0.25f);
    InvokeRepeating([this] { CheckY(); }, 1.0f, 1.0f);
  }
  if (MissionScript* mission = MissionScript::cMission.get()) {
    // The mission may outlive this vehicle within a scene, so the listener checks that it still exists.
    fc::Ref<PlayerCar> self = this;
    mission->onMissionStart.AddListener([self] {
      if (self) self->SetRadio(true);
    });
  }
}

void PlayerCar::OnFrame() {
  if (MyGameManager::helicopter) {
    // The readout follows the flight; the destination point hides it on arrival.
    if (auto* heli = gameObject().GetComponent<HelicopterController>(); heli && heli->CanControl())
      SetSpeed();
    return;
  }
  if (!vehiclePhysics) return;
  FeedDriveInput();
  // The reversing lamps follow the real motion and not the pedal, so a car that rolls back down a
  // slope shows them too.
  SetBackLights(MovingBackwards());
  const float speed = vehiclePhysics->speed();
  // The brake pedal lights the lamps while the speed is above 0; the handbrake lights them at a
  // standstill as well.
  SetStopLights((speed > 0.0f && MyCarInput::y < 0.0f) || MyCarInput::h > 0.0f);
  // The readout follows the vehicle while it is driven; the destination point hides it on arrival.
  if (vehiclePhysics->canControl) SetSpeed();
}

void PlayerCar::FeedDriveInput() {
  fc::VehiclePhysics& car = *vehiclePhysics;
  if (!car.canControl) return;
  car.input.steer = std::clamp(MyCarInput::x, -1.0f, 1.0f);
  // One pedal axis is split into two inputs, at most one of them above 0: y = -0.4 gives throttle
  // 0 and brake 0.4.
  car.input.throttle = std::clamp(MyCarInput::y, 0.0f, 1.0f);
  car.input.brake = std::clamp(-MyCarInput::y, 0.0f, 1.0f);
  car.input.handbrake = std::clamp(MyCarInput::h, 0.0f, 1.0f);
}

// Projects the velocity on the forward axis, so sliding sideways counts for nothing. Rolling back
// at 2 m/s gives -2, below -0.1, and returns true; without a body the answer is false.
bool PlayerCar::MovingBackwards() const {
  const fc::Rigidbody* body = vehiclePhysics ? vehiclePhysics->rigidbody() : nullptr;
  if (!body) return false;
  return glm::dot(body->velocity(), transform().forward()) < -kReverseLightSpeed;
}

// Called each frame on a car, so the lamp object is touched only when the state changes. That
// relies on setBackLights matching what is shown.
void PlayerCar::SetBackLights(bool a) {
  if (a == setBackLights) return;
  SetActiveIfAny(backLights, a);
  setBackLights = a;
}

void PlayerCar::SetStopLights(bool a) {
  if (a == setStopLights) return;
  SetActiveIfAny(stopLights, a);
  setStopLights = a;
}

// Shows one half and hides the other, then flips siren for the next step: from the starting false
// the right half lights first, then the left. A step that SirenSwapsNow refuses leaves both as
// they are. The sound plays no part here; SetSiren switches that.
void PlayerCar::Siren() {
  if (!SirenSwapsNow(sirenStep_)) return;
  SetActiveIfAny(lSiren, siren);
  SetActiveIfAny(rSiren, !siren);
  siren = !siren;
}

fc::AudioSource* PlayerCar::CreateLoopSource(const char* name, bool forSiren) {
  // Built inactive so that the source cannot start before its clip and volume are set.
  fc::GameObject* object = fc::Engine::Current()->CreateObject(name);
  object->SetActive(false);
  auto* source = object->AddComponent<fc::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  if (MyGameManager* world = MyGameManager::myGameManager.get()) {
    source->clip = forSiren ? world->sirenAudioClip : world->radioAudioClip;
    source->volume = forSiren ? world->sirenVolume : world->radioVolume;
  }
  object->SetActive(true);
  return source;
}

// Flips the siren instead of taking a state, so a caller that wants silence has to look at
// setSiren first, as StopCar does.
void PlayerCar::SetSiren() {
  if (!sirenAudioSource) sirenAudioSource = CreateLoopSource("SirenSound", true);
  const bool wasSounding = setSiren;
  setSiren = !setSiren;
  if (wasSounding)
    sirenAudioSource->Stop();
  else
    sirenAudioSource->Play();
}

void PlayerCar::SetRadio(bool a) {
  // This test comes before the source is made, so switching off a radio that was not on creates
  // nothing.
  if (a == setRadio) return;
  if (!radioAudioSource) radioAudioSource = CreateLoopSource("RadioSound", false);
  if (a)
    radioAudioSource->Play();
  else
    radioAudioSource->Stop();
  setRadio = a;
}

void PlayerCar::ShowLights() {
  showLights = !showLights;
  SetActiveIfAny(frontLights, showLights);
}

// A height of exactly -3 already counts as a fall. The repeats are cancelled even when there is no
// mission to fail.
void PlayerCar::CheckY() {
  if (goTransform->position().y > kFallHeight) return;
  if (MissionScript* mission = MissionScript::cMission.get()) mission->FMission();
  // One failure is enough: the light bar stops with the check.
  CancelInvoke();
}

// The raise is taken from the current figures, so calls compound: a maxspeed of 100 raised twice
// by 0.25 becomes 125, then 156.25.
void PlayerCar::AddSpeed(float a) {
  if (MyGameManager::helicopter) {
    if (auto* heli = gameObject().GetComponent<HelicopterController>())
      heli->ForwardForce += std::trunc(heli->ForwardForce * a);
    return;
  }
  if (!vehiclePhysics) return;
  fc::VehiclePhysics& car = *vehiclePhysics;
  car.maxspeed += car.maxspeed * a;
  car.engineTorque += car.engineTorque * a;
  car.finalRatio += car.finalRatio * a;
}

void PlayerCar::SetSpeed() {
  MyGUIManager* hud = MyGUIManager::myGuiManager.get();
  if (!hud) return;
  // The helicopter has no car physics; its air speed is read off the body in the same km/h.
  float speed = 0.0f;
  if (vehiclePhysics)
    speed = vehiclePhysics->speed();
  else if (auto* body = gameObject().GetComponent<fc::Rigidbody>())
    speed = glm::length(body->velocity()) * 3.6f;
  else
    return;
  // A helicopter at 10 m/s gives 36 km/h and reads 54. The cast drops the fraction, so 33 km/h
  // reads 49.
  hud->SetSpeed(static_cast<int>(speed * 1.5f));
}

// Works as a hold-off: the first knock sets getDamage, and later ones are dropped until the
// delayed call clears it a quarter of a second on. The call checks self because the vehicle may be
// gone by then.
void PlayerCar::SetCarDamage(float /*impact*/) {
  if (getDamage) return;
  getDamage = true;
  fc::Ref<PlayerCar> self = this;
  fc::Tween::DelayedCall(&gameObject(), 0.25f, [self] {
    if (self) self->getDamage = false;
  });
}

void PlayerCar::SetWaterGun() {
  fc::Engine& engine = *fc::Engine::Current();
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowWaterGunController();
  if (auto* gun = engine.FindObjectOfType<GunScript>()) gun->SetGun();
  if (auto* cameras = engine.FindObjectOfType<CameraManager>()) cameras->WaterGunCamera();
  // Control goes before StopCar, so that OnFrame no longer feeds the pedals or refreshes the
  // readout while the car comes to rest. The helicopter is stopped through its own controller in
  // StopCar.
  if (!MyGameManager::helicopter && vehiclePhysics) {
    vehiclePhysics->canControl = false;
    vehiclePhysics->engineRunning = false;
  }
  StopCar();
}

void PlayerCar::SetLadder() {
  fc::Engine& engine = *fc::Engine::Current();
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowLadderController();
  if (auto* ladder = engine.FindObjectOfType<LadderScript>()) ladder->SetLadder();
  if (auto* cameras = engine.FindObjectOfType<CameraManager>()) cameras->WaterLadderCamera();
  if (vehiclePhysics) {
    vehiclePhysics->canControl = false;
    vehiclePhysics->engineRunning = false;
  }
  StopCar();
}

void PlayerCar::StopCar() {
  if (MyGameManager::helicopter) {
    if (auto* heli = gameObject().GetComponent<HelicopterController>()) heli->StopHelicopter();
    return;
  }
  if (setSiren) SetSiren();
  SetRadio(false);
  StartRoutine(StopPlayer());
}

// Writes zero velocity each frame for one second, since a single write could be undone by whatever
// still pushes the body, such as a slope. At 60 frames a second that is about 60 writes. The time
// is tested after the write, so even a very long frame gets one. Only the linear velocity is
// cleared.
fc::Routine PlayerCar::StopPlayer() {
  fc::Ref<fc::Rigidbody> body =
      vehiclePhysics ? vehiclePhysics->rigidbody() : gameObject().GetComponent<fc::Rigidbody>();
  fc::Time& time = fc::Engine::Current()->time();
  // Real time, so that the vehicle also comes to rest while the game is paused.
  double elapsed = 0.0;
  do {
    if (body) body->SetVelocity(glm::vec3(0.0f));
    elapsed += time.unscaledDeltaTime();
    co_await fc::NextFrame{};
  } while (elapsed < 1.0);
}

}  // namespace game
