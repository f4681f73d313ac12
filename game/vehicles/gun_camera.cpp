/*
 * Follows a point under the water cannon's nozzle. OnFirstFrame puts the camera behind the vehicle
 * and creates that point as a child of the nozzle, so it moves and turns with the aim;
 * OnAfterFrame then passes both to the static Follow. Follow keeps no state besides the camera's
 * transform, which lets another camera share it.
 */
#include "game/vehicles/gun_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/angles.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void GunCamera::Reflect(fc::Reflector<GunCamera>& r) {
  r.Field("helicopterPosition", &GunCamera::helicopterPosition)
      .Field("positionList", &GunCamera::positionList)
      .Field("goTransform", &GunCamera::goTransform)
      .Field("target", &GunCamera::target)
      .Field("distance", &GunCamera::distance)
      .Field("height", &GunCamera::height)
      .Field("rotationDamping", &GunCamera::rotationDamping)
      .Field("heightDamping", &GunCamera::heightDamping);
}

glm::vec3 GunCamera::StartPosition(const fc::Transform& vehicle) {
  return vehicle.TransformPoint(glm::vec3(0.0f, 4.5f, -12.0f));
}

void GunCamera::Follow(fc::Transform& camera, const fc::Transform& target, float distance, float height,
                       float rotationDamping, float heightDamping, float dt) {
  const float wantedYaw = target.eulerAngles().y;
  const float wantedHeight = target.position().y + height;
  const float yaw = LerpAngleDegrees(camera.eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float currentHeight = camera.position().y;
  // A heightDamping of 0, the default of GunCamera, leaves the camera at the height it already
  // has. The clamp keeps a long frame from passing the wanted height.
  const float newHeight =
      currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  // The offset is level, so distance counts horizontally only and the height is put in afterwards.
  glm::vec3 position =
      target.position() - distance * (fc::QuatFromEuler(glm::vec3(0.0f, yaw, 0.0f)) * glm::vec3(0, 0, 1));
  position.y = newHeight;
  camera.SetPosition(position);
  // Comes after the move, because the direction depends on the new position.
  camera.LookAt(target.position());
}

void GunCamera::OnFirstFrame() {
  goTransform = &transform();
  fc::Engine& engine = *fc::Engine::Current();
  GunScript* gun = engine.FindObjectOfType<GunScript>();
  // The player's vehicle is preferred; failing that, the topmost parent of the gun stands in for
  // it.
  if (fc::GameObject* vehicle = PlayerCar::playerCarGo.get())
    goTransform->SetPosition(StartPosition(vehicle->transform()));
  else if (gun)
    goTransform->SetPosition(StartPosition(*gun->transform().root()));
  // Without a gun the target stays empty, so OnAfterFrame does nothing and the camera rests where
  // it was placed.
  if (!gun) return;
  fc::Transform& nozzle = gun->bulletSpawnPoint ? *gun->bulletSpawnPoint : gun->transform();
  glm::vec3 offset(0.0f);
  if (MyGameManager::helicopter) {
    offset = helicopterPosition;
    distance = 5.5f;
  } else {
    // The world data gives an offset for every fire engine; a missing one puts the target at the nozzle.
    const int index = MyGameSaver::PlayerCCar();
    if (index >= 0 && index < static_cast<int>(positionList.size())) offset = positionList[index];
  }
  fc::GameObject* point = engine.CreateObject("GunCameraTarget");
  point->transform().SetParent(&nozzle, false);
  point->transform().SetLocalPosition(offset);
  // With no rotation of its own, the point has the nozzle's yaw, which is the yaw the camera eases
  // to.
  point->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  target = &point->transform();
}

void GunCamera::OnAfterFrame() {
  if (!target || !goTransform) return;
  Follow(*goTransform, *target, distance, height, rotationDamping, heightDamping,
         fc::Engine::Current()->time().deltaTime());
}

}  // namespace game
