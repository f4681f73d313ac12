#include "game/vehicles/camera_manager.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

namespace {
constexpr int kDriveViews = 3;
constexpr int kWaterGunView = 10;
constexpr int kLadderView = 11;
}  // namespace

void CameraManager::Reflect(fc::Reflector<CameraManager>& r) {
  r.Field("cState", &CameraManager::cState)
      .Field("rulCameraTransform", &CameraManager::rulCameraTransform)
      .Field("bumperCameraTransform", &CameraManager::bumperCameraTransform)
      .Op("ChangeState", &CameraManager::ChangeState)
      .Op("WaterGunCamera", &CameraManager::WaterGunCamera)
      .Op("WaterLadderCamera", &CameraManager::WaterLadderCamera);
}

void CameraManager::ChangeState() {
  if (cState < kDriveViews) cState = (cState + 1) % kDriveViews;
}

void CameraManager::WaterGunCamera() {
  cState = kWaterGunView;
}

void CameraManager::WaterLadderCamera() {
  cState = kLadderView;
}

}  // namespace game
