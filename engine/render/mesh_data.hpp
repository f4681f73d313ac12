#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace fc {

// Axis-aligned box in the mesh's own space; used for frustum culling.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Triangles on the CPU: what the procedural builders make and what composed meshes are merged into.
// Winding: cross(b - a, c - a) of each triangle points along its outward normal. Because the world is
// left-handed (+X right, +Y up, +Z forward), such a face turns clockwise on screen; the renderer sets its
// front-face rule to match.
class MeshData {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  // Appends another mesh placed by a matrix (composed meshes built from several parts).
  void Append(const MeshData& other, const glm::mat4& placement);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
  Bounds ComputeBounds() const;
  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace fc
