#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Sways a tool a little against the look motion, so that the hands lag behind the view and settle back.
class WeaponSmouth final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<WeaponSmouth>& r);

  // Settling rate per second, sway per unit of look axis and the largest sway, in local units.
  static constexpr float smooth = 1.0f;
  static constexpr float amount = 0.01f;
  static constexpr float MaxAmount = 0.05f;

  void OnFirstFrame();
  void OnFrame();
  void OnPhysicsStep();

 private:
  glm::vec3 def{0.0f};
  float factorX = 0.0f;
  float factorY = 0.0f;
  float mouseX = 0.0f;
  float mouseY = 0.0f;
};

}  // namespace game
