#include "game/onfoot/fps_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/ai_destination_point_script.hpp"
#include "game/missions/ai_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/sounds.hpp"
#include "game/onfoot/weapon_change.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/gun_script.hpp"

namespace game {

namespace {

// Below this the joystick counts as centred: no step, no walking.
constexpr float kDeadZone = 0.01f;
// A fall gathers speed at a fifth of the world's gravity.
constexpr float kFallShare = 5.0f;
constexpr float kStepInterval = 0.5f;
constexpr float kMaxPitch = 45.0f;
// Reach test and its first run after the firefighter appears, seconds.
constexpr float kTakeInterval = 0.25f;
constexpr float kTakeFirstDelay = 1.0f;
// Fire-contact tests between two hit sounds.
constexpr int kHitSoundEvery = 10;

}  // namespace

void FPSController::Reflect(fc::Reflector<FPSController>& r) {
  r.Field("moveSpeed", &FPSController::moveSpeed)
      .Field("mouseRotateSpeed", &FPSController::mouseRotateSpeed)
      .Field("footstepSound", &FPSController::footstepSound)
      .Field("s", &FPSController::s)
      .Field("aiTake", &FPSController::aiTake)
      .Field("t", &FPSController::t)
      .Field("FPSC", &FPSController::FPSC)
      .Field("move", &FPSController::move)
      .Field("gravity", &FPSController::gravity)
      .Field("cameraRotateX", &FPSController::cameraRotateX)
      .Field("rotateSpeed", &FPSController::rotateSpeed)
      .Field("h", &FPSController::h)
      .Field("v", &FPSController::v)
      .Field("mouseX", &FPSController::mouseX)
      .Field("mouseY", &FPSController::mouseY)
      .Field("aSource", &FPSController::aSource)
      .Field("cCam", &FPSController::cCam)
      .Field("canTake", &FPSController::canTake)
      .Field("aiGameObject", &FPSController::aiGameObject)
      .Field("weaponChange", &FPSController::weaponChange)
      .Field("hitC", &FPSController::hitC)
      .Op("CheckTake", &FPSController::CheckTake)
      .Op("TakeAI", &FPSController::TakeAI);
}

void FPSController::OnEnable() {
  fc::Engine& engine = *fc::Engine::Current();
  move = glm::vec3(0.0f);
  gravity = glm::vec3(0.0f);
  weaponChange = gameObject().GetComponent<WeaponChange>();
  // The children may not be active yet while the firefighter himself is being enabled.
  if (auto* camera = gameObject().GetComponentInChildren<fc::Camera>(true)) cCam = &camera->transform();

  // The vehicle's camera rig and cannon stop; the firefighter brings his own camera and hose.
  if (auto* cameras = engine.FindObjectOfType<CameraManager>()) cameras->FPSCamera();
  if (auto* gun = engine.FindObjectOfType<GunScript>()) {
    gun->gunEnabled = false;
    gun->SetEffect(false);
    gun->SetRotationSound(false);
  }
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowFpsController();

  FPSC = gameObject().GetComponent<fc::CharacterController>();
  aSource = gameObject().GetComponent<fc::AudioSource>();
  if (aSource) aSource->clip = footstepSound;
  // The game has no editor build, so the saved sensitivity (1..10) always applies.
  rotateSpeed = static_cast<float>(MyGameSaver::CFPSSens()) * 2.0f;
  fc::AudioListener::volume = engine.prefs().GetFloat("AudioVolume", 1.0f);
  // The body is for the editor and for other cameras; the first-person view sees the hands only.
  if (auto* body = gameObject().GetComponent<fc::MeshRenderer>()) body->SetEnabled(false);
  // Up close everything is near: a blur tuned for the street would smear the hands and the room.
  if (auto* post = engine.FindObjectOfType<fc::PostProcessVolume>()) post->profile.depthOfField = false;

  CancelInvoke();
  InvokeRepeating([this] { CheckTake(); }, kTakeFirstDelay, kTakeInterval);
}

void FPSController::OnFrame() {
  h = fc::TouchControls::GetAxis("Horizontal");
  v = fc::TouchControls::GetAxis("Vertical");
  mouseX = fc::TouchControls::GetAxis("Mouse X");
  mouseY = fc::TouchControls::GetAxis("Mouse Y");
  if (canTake && fc::TouchControls::GetButton("TakeButton")) TakeAI();
}

void FPSController::OnPhysicsStep() {
  const float dt = fc::Engine::Current()->time().fixedDeltaTime();
  fc::Transform& body = transform();
  body.Rotate(glm::vec3(0.0f, mouseX * dt * rotateSpeed, 0.0f), fc::Space::World);
  // Dragging up looks up: a negative pitch raises the view.
  cameraRotateX = std::clamp(cameraRotateX - mouseY * rotateSpeed * dt, -kMaxPitch, kMaxPitch);
  if (cCam) {
    cCam->SetForward(body.forward());
    cCam->Rotate(glm::vec3(cameraRotateX, 0.0f, 0.0f), fc::Space::Self);
  }

  const bool walking = std::fabs(h) > kDeadZone || std::fabs(v) > kDeadZone;
  // Sideways counts half, and only past the dead zone: a resting thumb does not creep.
  move = walking ? glm::vec3(h * 0.5f, 0.0f, v) : glm::vec3(0.0f);
  if (walking) {
    t += dt;
    if (t > kStepInterval) {
      if (aSource && aSource->clip) aSource->Play();
      t = 0.0f;
    }
    s = false;
  } else {
    s = true;
  }

  const bool grounded = FPSC && FPSC->isGrounded();
  if (grounded) {
    gravity = glm::vec3(0.0f);
  } else {
    gravity += fc::Physics::gravity() * dt / kFallShare;
    move += gravity;
  }
  // The fall joins the walk before the normalisation, so no move is ever faster than moveSpeed.
  const float length = glm::length(move);
  move = length > 1e-6f ? move / length : glm::vec3(0.0f);
  move = body.TransformDirection(move);
  if (FPSC) FPSC->Move(move * moveSpeed * dt);
}

void FPSController::CheckTake() {
  if (aiTake) return;
  canTake = false;
  if (cCam) {
    const glm::vec3 origin = cCam->position();
    const glm::vec3 direction = cCam->forward();
    // The firefighter's own capsule surrounds the camera; the ray sees past it.
    hit = fc::RaycastHit{};
    for (const fc::RaycastHit& candidate : fc::Physics::RaycastAll(origin, direction, kReach)) {
      if (candidate.gameObject && candidate.gameObject->transform().IsChildOf(transform())) continue;
      hit = candidate;
      break;
    }
    if (fc::GameObject* other = hit.gameObject.get()) {
      if (other->CompareTag("AI")) {
        canTake = true;
        aiGameObject = other;
      } else if (other->CompareTag("Fire") && hit.distance <= kFireContact) {
        hitC += 1;
        if (hitC >= kHitSoundEvery) {
          if (MyGameManager* world = MyGameManager::myGameManager.get();
              world && !world->fpsHitSoundList.empty()) {
            const int count = static_cast<int>(world->fpsHitSoundList.size());
            const int pick = fc::Engine::Current()->random().Range(0, count);
            PlaySoundOnce(world->fpsHitSoundList[pick], world->fpsHitVolume);
          }
          hitC = 0;
        }
      }
    }
  }
  if (weaponChange) weaponChange->SetTake(canTake);
}

void FPSController::TakeAI() {
  if (!canTake) return;
  canTake = false;
  aiTake = true;
  fc::Engine& engine = *fc::Engine::Current();
  if (MissionScript::cMission)
    if (auto* point = engine.FindObjectOfType<AIDestinationPointScript>()) point->ActivatePoint();
  if (weaponChange) weaponChange->HideWeapons();
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowFade(0.35f);
  // Behind the opaque fade the civilian is put into the firefighter's arms.
  fc::Ref<FPSController> self(this);
  fc::Tween::DelayedCall(&gameObject(), 0.25f, [self] {
    if (!self) return;
    fc::GameObject* civilian = self->aiGameObject.get();
    if (!civilian) return;
    if (auto* ai = civilian->GetComponent<AIScript>()) ai->SetTake();
    WeaponChange* hands = self->weaponChange.get();
    if (!hands) return;
    if (fc::Transform* place = hands->aiPlace.get()) {
      civilian->transform().SetParent(place, false);
      civilian->transform().SetLocalPosition(glm::vec3(0.0f));
      civilian->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      civilian->transform().SetLocalScale(glm::vec3(0.5f));
    }
    hands->ShowAIPlace();
  });
}

}  // namespace game
