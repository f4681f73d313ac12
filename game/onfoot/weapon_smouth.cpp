/*
 * Eases a tool's local position towards an offset opposite to the look axes; OnFrame samples the
 * axes and OnPhysicsStep applies the latest sample.
 */
#include "game/onfoot/weapon_smouth.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"

namespace game {

void WeaponSmouth::Reflect(fc::Reflector<WeaponSmouth>& r) {
  r.Field("def", &WeaponSmouth::def)
      .Field("factorX", &WeaponSmouth::factorX)
      .Field("factorY", &WeaponSmouth::factorY)
      .Field("mouseX", &WeaponSmouth::mouseX)
      .Field("mouseY", &WeaponSmouth::mouseY);
}

void WeaponSmouth::OnFirstFrame() {
  def = transform().localPosition();
}

void WeaponSmouth::OnFrame() {
  mouseX = fc::TouchControls::GetAxis("Mouse X");
  mouseY = fc::TouchControls::GetAxis("Mouse Y");
}

void WeaponSmouth::OnPhysicsStep() {
  const float dt = fc::Engine::Current()->time().fixedDeltaTime();
  // An axis of 3 gives -0.03, while 8 would give -0.08 and is held at -0.05.
  factorX = std::clamp(-mouseX * amount, -MaxAmount, MaxAmount);
  factorY = std::clamp(-mouseY * amount, -MaxAmount, MaxAmount);
  const glm::vec3 target = def + glm::vec3(factorX, factorY, 0.0f);
  const glm::vec3 now = transform().localPosition();
  // A 0.02 s step covers 2% of the remaining distance; the clamp keeps a long step from
  // overshooting.
  transform().SetLocalPosition(now + (target - now) * std::clamp(dt * smooth, 0.0f, 1.0f));
}

}  // namespace game
