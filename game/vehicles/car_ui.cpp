/*
 * Moves the parent of this component's object after a target transform. OnCreate takes that parent
 * as the holder, SetTarget jumps it to the target and raises setTarget, and OnFrame then places it
 * each frame from an eased yaw and height. Without a parent there is no holder and nothing moves.
 */
#include "game/vehicles/car_ui.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/angles.hpp"

namespace game {

fc::Ref<CarUI> CarUI::carUI;

void CarUI::Reflect(fc::Reflector<CarUI>& r) {
  r.Static("carUI", &carUI)
      .Field("textSpeed", &CarUI::textSpeed)
      .Field("textHp", &CarUI::textHp)
      .Field("textCargo", &CarUI::textCargo)
      .Field("textHealth", &CarUI::textHealth)
      .Field("textTime", &CarUI::textTime)
      .Field("panelCargo", &CarUI::panelCargo)
      .Field("panelHealth", &CarUI::panelHealth)
      .Field("panelTime", &CarUI::panelTime)
      .Field("rotationDamping", &CarUI::rotationDamping)
      .Field("heightDamping", &CarUI::heightDamping)
      .Field("goTransform", &CarUI::goTransform)
      .Field("targetTransform", &CarUI::targetTransform)
      .Field("setTarget", &CarUI::setTarget)
      .Op("SetTarget", &CarUI::SetTarget);
}

void CarUI::OnCreate() {
  carUI = this;
  goTransform = transform().parent();
}

void CarUI::SetTarget(fc::Ref<fc::Transform> t) {
  targetTransform = t;
  if (goTransform && t) goTransform->SetPosition(t->position());
  // Raised even for an empty t; OnFrame still does nothing then, because it tests targetTransform
  // as well.
  setTarget = true;
}

void CarUI::OnFrame() {
  if (!setTarget || !goTransform || !targetTransform) return;
  fc::Transform& holder = *goTransform;
  const fc::Transform& target = *targetTransform;
  float dt = fc::Engine::Current()->time().deltaTime();

  float yaw = LerpAngleDegrees(holder.eulerAngles().y, target.eulerAngles().y, rotationDamping * dt);
  // The clamp stops a long frame from overshooting: at rate 3 and dt 0.5 the factor 1.5 becomes 1
  // and the holder lands on the target's height.
  float height =
      std::lerp(holder.position().y, target.position().y, std::clamp(heightDamping * dt, 0.0f, 1.0f));
  glm::vec3 d = fc::QuatFromEuler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 t = target.position();
  holder.SetPosition({t.x - 0.1f * d.x, height, t.z - 0.1f * d.z});

  // Only the turn about the vertical axis is kept, so the panel stays upright on slopes.
  glm::quat q = target.rotation();
  q.x = 0.0f;
  q.z = 0.0f;
  // The length is 0 when w and y are both 0, as after a half turn about a horizontal axis;
  // dividing would give NaN, so no rotation is used.
  float length = glm::length(q);
  holder.SetRotation(length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
