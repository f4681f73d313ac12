#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"

namespace fc {

// A capsule standing along the object's local Y axis; height includes both caps.
class CapsuleCollider final : public Collider {
 public:
  static void Reflect(Reflector<CapsuleCollider>& r);

  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 center{0.0f};

  void FillShape(ColliderSettings& settings) const override;
};

}  // namespace fc
