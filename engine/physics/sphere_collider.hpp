#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"

namespace fc {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  static void Reflect(Reflector<SphereCollider>& r);

  float radius = 0.5f;
  glm::vec3 center{0.0f};

  void FillShape(ColliderSettings& settings) const override;
};

}  // namespace fc
