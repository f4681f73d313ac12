/*
 * Places the camera and builds the point it follows, once, on the first frame; after that
 * OnAfterFrame hands both to GunCamera::Follow with the distance and damping values. The player's
 * vehicle decides the starting place, and the root above the ladder stands in when there is no
 * vehicle.
 */
#include "game/vehicles/ladder_camera.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/vehicles/gun_camera.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void LadderCamera::Reflect(fc::Reflector<LadderCamera>& r) {
  r.Field("goTransform", &LadderCamera::goTransform)
      .Field("target", &LadderCamera::target)
      .Field("distance", &LadderCamera::distance)
      .Field("height", &LadderCamera::height)
      .Field("rotationDamping", &LadderCamera::rotationDamping)
      .Field("heightDamping", &LadderCamera::heightDamping);
}

void LadderCamera::OnFirstFrame() {
  goTransform = &transform();
  fc::Engine& engine = *fc::Engine::Current();
  LadderScript* ladder = engine.FindObjectOfType<LadderScript>();
  if (fc::GameObject* vehicle = PlayerCar::playerCarGo.get())
    goTransform->SetPosition(GunCamera::StartPosition(vehicle->transform()));
  else if (ladder)
    goTransform->SetPosition(GunCamera::StartPosition(*ladder->transform().root()));
  // With no ladder no target is made here, and OnAfterFrame does nothing while target is unset.
  if (!ladder) return;
  // The point is placed in the turntable's axes and then rides on the first section as it extends.
  fc::GameObject* point = engine.CreateObject("LadderCameraTarget");
  point->transform().SetParent(&ladder->transform(), false);
  point->transform().SetLocalPosition(glm::vec3(0.0f, 1.5f, 3.0f));
  // The parent changes only after the offset is set, so the offset is measured from the turntable;
  // with no first section the point stays on the turntable.
  if (ladder->aTransform) point->transform().SetParent(ladder->aTransform.get(), true);
  // The identity rotation (w comes first) lines the point up with its final parent, so it has to
  // follow the last SetParent.
  point->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  target = &point->transform();
}

void LadderCamera::OnAfterFrame() {
  if (!target || !goTransform) return;
  GunCamera::Follow(*goTransform, *target, distance, height, rotationDamping, heightDamping,
                    fc::Engine::Current()->time().deltaTime());
}

}  // namespace game
