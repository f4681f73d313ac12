#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/mesh_data.hpp"

namespace fc {

// The six planes of a view-projection, for throwing away what a camera cannot see.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);

  // True when a mesh's box, placed by a world matrix, may be visible (conservative).
  bool Intersects(const Bounds& local, const glm::mat4& world) const;

 private:
  // Each plane as (normal, distance) with the inside where dot(n, p) + d >= 0.
  std::array<glm::vec4, 6> planes_;
};

}  // namespace fc
