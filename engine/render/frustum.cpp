/*
 * Takes the planes of a view-projection matrix once, then tests mesh boxes against them by their
 * extent along each plane's normal.
 */
#include "engine/render/frustum.hpp"

#include <cmath>

namespace fc {

Frustum::Frustum(const glm::mat4& m) {
  // glm indexes by column first, so each row is gathered across the four columns. A point is
  // inside when -w <= x <= w, and the half w + x >= 0 is the plane row3 + row0; y and z work
  // alike.
  const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // Unit normals make the plane test a true distance without changing its sign.
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Intersects(const Bounds& local, const glm::mat4& world) const {
  // The box in world space, as a centre and the extent along each world axis.
  const glm::vec3 centre = glm::vec3(world * glm::vec4((local.min + local.max) * 0.5f, 1.0f));
  const glm::vec3 half = (local.max - local.min) * 0.5f;
  const glm::mat3 axes(world);
  // Absolute values give the largest reach for any rotation: a unit half-size box turned 45
  // degrees reaches 0.707 + 0.707 = 1.414 along a turned axis.
  const glm::vec3 extent{
      std::abs(axes[0].x) * half.x + std::abs(axes[1].x) * half.y + std::abs(axes[2].x) * half.z,
      std::abs(axes[0].y) * half.x + std::abs(axes[1].y) * half.y + std::abs(axes[2].y) * half.z,
      std::abs(axes[0].z) * half.x + std::abs(axes[1].z) * half.y + std::abs(axes[2].z) * half.z};
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 n(plane);
    const float reach = std::abs(n.x) * extent.x + std::abs(n.y) * extent.y + std::abs(n.z) * extent.z;
    // Rejected only when the whole box is behind one plane: a centre 1.5 outside with a reach of 2
    // is kept.
    if (glm::dot(n, centre) + plane.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace fc
