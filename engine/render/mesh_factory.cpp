#include "engine/render/mesh_factory.hpp"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace fc {

namespace {

// A face from a centre, two half-axes with cross(u, v) along the normal.
void AddQuad(MeshData& mesh, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v) {
  const glm::vec3 normal = glm::normalize(glm::cross(u, v));
  const uint32_t a = mesh.AddVertex(centre - u - v, normal);
  const uint32_t b = mesh.AddVertex(centre + u - v, normal);
  const uint32_t c = mesh.AddVertex(centre + u + v, normal);
  const uint32_t d = mesh.AddVertex(centre - u + v, normal);
  mesh.AddTriangle(a, b, c);
  mesh.AddTriangle(a, c, d);
}

// One point of a profile turned about the Y axis: radius, height and the normal in (radial, up).
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

// Turns bands of profile points (ordered from top to bottom) about Y. Each band is its own strip, so a
// hard edge is simply the end of one band and the start of the next.
void Lathe(MeshData& mesh, const std::vector<std::vector<ProfilePoint>>& bands, int slices) {
  for (const std::vector<ProfilePoint>& band : bands) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : band) {
      for (int j = 0; j <= slices; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        mesh.AddVertex({p.radius * c, p.y, p.radius * s},
                       glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)));
      }
    }
    const uint32_t ring = static_cast<uint32_t>(slices + 1);
    for (uint32_t i = 0; i + 1 < band.size(); ++i) {
      for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
        const uint32_t a = base + i * ring + j;
        const uint32_t b = a + ring;
        const uint32_t c = b + 1;
        const uint32_t d = a + 1;
        mesh.AddTriangle(a, d, c);
        mesh.AddTriangle(a, c, b);
      }
    }
  }
}

// Points of a half sphere of radius r centred at height centreY, from its pole to its equator (top) or
// from its equator to its pole (bottom).
std::vector<ProfilePoint> Hemisphere(float r, float centreY, int stacks, bool top) {
  std::vector<ProfilePoint> points;
  for (int i = 0; i <= stacks; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(stacks);
    const float theta = top ? t * glm::half_pi<float>() : glm::half_pi<float>() + t * glm::half_pi<float>();
    const glm::vec2 normal{std::sin(theta), std::cos(theta)};
    points.push_back({r * normal.x, centreY + r * normal.y, normal});
  }
  return points;
}

}  // namespace

MeshData MeshFactory::Box() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {h, 0, 0}, {0, h, 0}, {0, 0, h});
  AddQuad(mesh, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
  AddQuad(mesh, {0, h, 0}, {0, 0, h}, {h, 0, 0});
  AddQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  AddQuad(mesh, {0, 0, h}, {h, 0, 0}, {0, h, 0});
  AddQuad(mesh, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
  return mesh;
}

MeshData MeshFactory::Prism() {
  MeshData mesh;
  const float h = 0.5f;
  // The base, then the two slopes meeting at the ridge, each a quad from its centre and half-axes.
  AddQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  AddQuad(mesh, {h / 2, 0, 0}, {-h / 2, h, 0}, {0, 0, h});
  AddQuad(mesh, {-h / 2, 0, 0}, {-h / 2, -h, 0}, {0, 0, h});
  // The two gable ends.
  for (float z : {-h, h}) {
    const glm::vec3 normal(0, 0, z > 0 ? 1.0f : -1.0f);
    const uint32_t a = mesh.AddVertex({-h, -h, z}, normal);
    const uint32_t b = mesh.AddVertex({h, -h, z}, normal);
    const uint32_t c = mesh.AddVertex({0, h, z}, normal);
    if (z > 0)
      mesh.AddTriangle(a, b, c);
    else
      mesh.AddTriangle(a, c, b);
  }
  return mesh;
}

MeshData MeshFactory::Sphere(int slices, int stacks) {
  MeshData mesh;
  std::vector<ProfilePoint> points = Hemisphere(0.5f, 0.0f, stacks / 2, true);
  std::vector<ProfilePoint> lower = Hemisphere(0.5f, 0.0f, stacks / 2, false);
  points.insert(points.end(), lower.begin() + 1, lower.end());
  Lathe(mesh, {points}, slices);
  return mesh;
}

MeshData MeshFactory::Cylinder(int slices) {
  MeshData mesh;
  const float r = 0.5f;
  const float h = 1.0f;
  Lathe(mesh,
        {{{0, h, {0, 1}}, {r, h, {0, 1}}},
         {{r, h, {1, 0}}, {r, -h, {1, 0}}},
         {{r, -h, {0, -1}}, {0, -h, {0, -1}}}},
        slices);
  return mesh;
}

MeshData MeshFactory::Cone(int slices) {
  MeshData mesh;
  const float r = 0.5f;
  const float h = 0.5f;
  const glm::vec2 side = glm::normalize(glm::vec2(2.0f * h, r));
  Lathe(mesh, {{{0, h, side}, {r, -h, side}}, {{r, -h, {0, -1}}, {0, -h, {0, -1}}}}, slices);
  return mesh;
}

MeshData MeshFactory::Capsule(int slices, int capStacks) {
  MeshData mesh;
  const float r = 0.5f;
  const float half = 0.5f;
  std::vector<ProfilePoint> points = Hemisphere(r, half, capStacks, true);
  std::vector<ProfilePoint> lower = Hemisphere(r, -half, capStacks, false);
  points.insert(points.end(), lower.begin(), lower.end());
  Lathe(mesh, {points}, slices);
  return mesh;
}

MeshData MeshFactory::Plane() {
  MeshData mesh;
  AddQuad(mesh, {0, 0, 0}, {0, 0, 5}, {5, 0, 0});
  return mesh;
}

MeshData MeshFactory::Quad() {
  MeshData mesh;
  AddQuad(mesh, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});
  return mesh;
}

}  // namespace fc
