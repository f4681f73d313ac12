#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"

namespace fc {

// A box; size and centre may change at run time and take effect on the next physics step.
class BoxCollider final : public Collider {
 public:
  static void Reflect(Reflector<BoxCollider>& r);

  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};

  void FillShape(ColliderSettings& settings) const override;
};

}  // namespace fc
