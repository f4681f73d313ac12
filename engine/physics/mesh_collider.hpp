#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"

namespace fc {

// Static world geometry from triangles in the object's own space (roads, buildings, terrain).
class MeshCollider final : public Collider {
 public:
  ~MeshCollider() override;
  // Replaces the triangles; takes effect on the next physics step.
  void SetMesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices);
  void FillShape(ColliderSettings& settings) const override;

 private:
  CollisionMeshId mesh_;
};

}  // namespace fc
