#include "engine/render/mesh_data.hpp"

namespace fc {

void MeshData::Append(const MeshData& other, const glm::mat4& placement) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // Normals take the inverse transpose so that non-uniform scaling of a part keeps them perpendicular.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  // A mirroring placement flips the turn of every triangle; swap two corners to keep faces outward.
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  for (const MeshVertex& v : other.vertices) {
    vertices.push_back(
        {glm::vec3(placement * glm::vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal)});
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = other.indices[i] + base;
    uint32_t b = other.indices[i + 1] + base;
    uint32_t c = other.indices[i + 2] + base;
    if (mirrored) std::swap(b, c);
    AddTriangle(a, b, c);
  }
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

uint32_t MeshData::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
  vertices.push_back({position, normal});
  return static_cast<uint32_t>(vertices.size() - 1);
}

Bounds MeshData::ComputeBounds() const {
  if (vertices.empty()) return {};
  Bounds bounds{vertices[0].position, vertices[0].position};
  for (const MeshVertex& v : vertices) {
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
  return bounds;
}

}  // namespace fc
