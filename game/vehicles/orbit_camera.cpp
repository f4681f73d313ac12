/*
 * Places its object on a sphere around a target and turns touch-pad drags into movement over that
 * sphere. OnFirstFrame takes the target from PlayerCar::playerCarGo, if it is set, and picks the
 * starting angles; OnAfterFrame then adds the drag, limits the pitch and rewrites rotation and
 * position. Without a target the object stays where it is.
 */
#include "game/vehicles/orbit_camera.hpp"

#include <algorithm>

#include "engine/input/touch_controls.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void OrbitCamera::Reflect(fc::Reflector<OrbitCamera>& r) {
  r.Field("distance", &OrbitCamera::distance)
      .Field("xSpeed", &OrbitCamera::xSpeed)
      .Field("ySpeed", &OrbitCamera::ySpeed)
      .Field("goTransform", &OrbitCamera::goTransform)
      .Field("target", &OrbitCamera::target)
      .Field("yMinLimit", &OrbitCamera::yMinLimit)
      .Field("yMaxLimit", &OrbitCamera::yMaxLimit)
      .Field("x", &OrbitCamera::x)
      .Field("y", &OrbitCamera::y)
      .StaticOp("ClampAngle", &OrbitCamera::ClampAngle);
}

void OrbitCamera::OnFirstFrame() {
  goTransform = &transform();
  if (fc::GameObject* helicopter = PlayerCar::playerCarGo.get()) {
    target = &helicopter->transform();
    transform().SetRotation(target->rotation());
  }
  const glm::vec3 euler = transform().eulerAngles();
  x = euler.y + 35.0f;
  y = euler.x + 35.0f;
}

void OrbitCamera::OnAfterFrame() {
  if (!target) return;
  // Per frame, not per second: the pad's axis is already a per-frame drag.
  x += fc::TouchControls::GetAxis("MouseX") * xSpeed;
  y -= fc::TouchControls::GetAxis("MouseY") * ySpeed;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const glm::quat rotation = fc::QuatFromEuler(glm::vec3(y, x, 0.0f));
  transform().SetRotation(rotation);
  // Stepping back along the new forward axis keeps the target in the middle of the view.
  transform().SetPosition(target->position() + rotation * glm::vec3(0.0f, 0.0f, -distance));
}

float OrbitCamera::ClampAngle(float angle, float min, float max) {
  // An unwrapped 385 would clamp to a maximum of 80; taking off one turn makes it 25, which the
  // default limits keep.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

}  // namespace game
