/*
 * Copies a wheel's world rotation onto this component's own object every frame.
 */
#include "game/vehicles/a_wheel_script.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void AWheelScript::Reflect(fc::Reflector<AWheelScript>& r) {
  r.Field("wheelTransform", &AWheelScript::wheelTransform).Field("goTransform", &AWheelScript::goTransform);
}

void AWheelScript::OnCreate() {
  goTransform = &transform();
}

void AWheelScript::OnFrame() {
  // A part that has no wheel, or has lost it, keeps the rotation it had.
  if (wheelTransform && goTransform) goTransform->SetRotation(wheelTransform->rotation());
}

}  // namespace game
