/*
 * Switches views on the main camera object by enabling one of its camera components and, for the
 * cockpit and bumper, by parenting the object to a mount on the vehicle. OnCreate turns the
 * vehicle cameras off, OnFirstFrame caches the chase camera and ties CarCamera to the mission's
 * start, and the mode methods take over from there. Within this class cState is advanced only by
 * ChangeState; the other modes neither read nor reset it.
 */
#include "game/vehicles/camera_manager.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/menus/auto_graphics.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/start_mission_camera.hpp"
#include "game/vehicles/chase_camera.hpp"
#include "game/vehicles/gun_camera.hpp"
#include "game/vehicles/ladder_camera.hpp"
#include "game/vehicles/orbit_camera.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {
// Has to match the switch in ChangeState: a further view without a case of its own would fall into
// the default one and show the bumper.
constexpr int kDriveViews = 3;
}  // namespace

void CameraManager::Reflect(fc::Reflector<CameraManager>& r) {
  r.Field("rulCameraTransform", &CameraManager::rulCameraTransform)
      .Field("bumperCameraTransform", &CameraManager::bumperCameraTransform)
      .Field("cState", &CameraManager::cState)
      .Field("mainCameraTransform", &CameraManager::mainCameraTransform)
      .Field("chaseCamera", &CameraManager::chaseCamera)
      .Op("CarCamera", &CameraManager::CarCamera)
      .Op("WaterGunCamera", &CameraManager::WaterGunCamera)
      .Op("WaterLadderCamera", &CameraManager::WaterLadderCamera)
      .Op("FPSCamera", &CameraManager::FPSCamera)
      .Op("ChangeState", &CameraManager::ChangeState);
}

void CameraManager::OnCreate() {
  AutoGraphics::StartAutoGraphics();
  // The intro owns the view until the mission starts. Scene data cannot start a component switched
  // off, so the vehicle cameras on this object are switched off here, before their first frame.
  if (auto* chase = gameObject().GetComponent<ChaseCamera>()) chase->SetEnabled(false);
  if (auto* orbit = gameObject().GetComponent<OrbitCamera>()) orbit->SetEnabled(false);
  EnableOwn<GunCamera>(false);
  EnableOwn<LadderCamera>(false);
}

void CameraManager::OnFirstFrame() {
  chaseCamera = gameObject().GetComponent<ChaseCamera>();
  mainCameraTransform = &transform();
  // Without a mission nothing is subscribed, and the drive view waits for some other call.
  if (MissionScript* mission = MissionScript::cMission.get()) {
    // The mission may outlive this object within a frame of a scene change; the reference checks it.
    fc::Ref<CameraManager> self(this);
    mission->onMissionStart.AddListener([self] {
      if (self) self->CarCamera();
    });
  }
}

void CameraManager::CarCamera() {
  if (auto* intro = gameObject().GetComponent<StartMissionCamera>()) intro->SetEnabled(false);
  Detach();
  if (chaseCamera) chaseCamera->SetEnabled(true);
}

void CameraManager::WaterGunCamera() {
  Detach();
  if (chaseCamera) chaseCamera->SetEnabled(false);
  // The ladder's and the cannon's cameras move the same transform, so the ladder's goes off before
  // another takes over.
  EnableOwn<LadderCamera>(false);
  if (MyGameManager::helicopter)
    EnableOwn<OrbitCamera>(true);
  else
    EnableOwn<GunCamera>(true);
}

void CameraManager::WaterLadderCamera() {
  Detach();
  if (chaseCamera) chaseCamera->SetEnabled(false);
  EnableOwn<LadderCamera>(true);
}

void CameraManager::FPSCamera() {
  gameObject().SetActive(false);
}

void CameraManager::ChangeState() {
  // Wraps round: 0 gives 1, 1 gives 2, and (2 + 1) % 3 gives 0 again.
  cState = (cState + 1) % kDriveViews;
  switch (cState) {
    case 0:
      Detach();
      if (chaseCamera) chaseCamera->SetEnabled(true);
      SetManModel(true);
      break;
    case 1:
      // The chase camera writes a world position as it follows, which would pull the object off
      // the mount if it stayed enabled.
      if (chaseCamera) chaseCamera->SetEnabled(false);
      MountOn(rulCameraTransform);
      // The bumper view does not touch the model, so it stays hidden there too and returns with
      // the chase view.
      SetManModel(false);
      break;
    default:
      if (chaseCamera) chaseCamera->SetEnabled(false);
      MountOn(bumperCameraTransform);
      break;
  }
}

void CameraManager::Detach() {
  transform().SetParent(nullptr, true);
}

void CameraManager::MountOn(const fc::Ref<fc::Transform>& mount) {
  // A vehicle without that mount leaves the camera where it stands rather than losing it.
  if (!mount) return;
  // Clearing the local pose after parenting puts the camera exactly at the mount's position and
  // orientation. The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
  transform().SetParent(mount.get(), false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CameraManager::SetManModel(bool visible) {
  PlayerCar* car = PlayerCar::playerCar.get();
  if (car && car->manModel) car->manModel->SetActive(visible);
}

}  // namespace game
