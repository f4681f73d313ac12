/*
 * Checks the geometry that MeshFactory builds and MeshData joins, on vertices and indices alone,
 * so no GL context is needed. A triangle's facing is the cross product of two of its edges; the
 * tests compare it with the stored normals and with the direction out from the origin, round which
 * the solids are centred. The plane, which encloses nothing, and joined meshes are checked
 * separately.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_factory.hpp"

namespace fc {
namespace {

struct Primitive {
  const char* name;
  MeshData mesh;
  glm::vec3 boundsMin;
  glm::vec3 boundsMax;
  // Fewer facing triangles than this means faces went missing.
  int leastTriangles = 11;
};

// Every face must wind with its normal and point away from the middle, or back-face culling and lighting
// go wrong for that primitive.
TEST(MeshFactoryTest, PrimitivesFaceOutwardsAndHaveTheirUsualSize) {
  const Primitive primitives[] = {
      {"box", MeshFactory::Box(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", MeshFactory::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cylinder", MeshFactory::Cylinder(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"cone", MeshFactory::Cone(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", MeshFactory::Capsule(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"prism", MeshFactory::Prism(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 8},
  };
  for (const Primitive& p : primitives) {
    SCOPED_TRACE(p.name);
    const Bounds bounds = p.mesh.ComputeBounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds.min[axis], p.boundsMin[axis], 1e-4f);
      EXPECT_NEAR(bounds.max[axis], p.boundsMax[axis], 1e-4f);
    }
    // Counts the triangles that were really tested, so a mesh that is empty or collapsed to lines
    // fails below instead of passing with nothing checked.
    int checked = 0;
    for (size_t i = 0; i < p.mesh.indices.size(); i += 3) {
      const MeshVertex& a = p.mesh.vertices[p.mesh.indices[i]];
      const MeshVertex& b = p.mesh.vertices[p.mesh.indices[i + 1]];
      const MeshVertex& c = p.mesh.vertices[p.mesh.indices[i + 2]];
      const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
      // Pole triangles collapse to a line; they draw nothing either way.
      if (glm::length(facing) < 1e-7f) continue;
      // For a convex solid round the origin, the triangle's centre also gives the outward
      // direction. This catches a face whose normals and winding agree but both point inwards.
      const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
      ASSERT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
      ASSERT_GT(glm::dot(facing, centre), 0.0f) << "triangle " << i / 3;
      ++checked;
    }
    EXPECT_GE(checked, p.leastTriangles);
  }
}

TEST(MeshFactoryTest, PlaneFacesUp) {
  const MeshData plane = MeshFactory::Plane();
  ASSERT_EQ(plane.triangleCount(), 2u);
  const glm::vec3 facing = glm::cross(plane.vertices[1].position - plane.vertices[0].position,
                                      plane.vertices[2].position - plane.vertices[0].position);
  EXPECT_GT(facing.y, 0.0f);
  EXPECT_NEAR(plane.ComputeBounds().max.x, 5.0f, 1e-5f);
}

TEST(MeshDataTest, AppendPlacesPartsAndKeepsMirroredPartsOutward) {
  MeshData composed;
  composed.Append(MeshFactory::Box(), glm::translate(glm::mat4(1.0f), {2, 0, 0}));
  composed.Append(MeshFactory::Box(), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
  EXPECT_EQ(composed.vertices.size(), 48u);
  EXPECT_NEAR(composed.ComputeBounds().max.x, 2.5f, 1e-5f);
  // Each box has 36 indices, six faces of two triangles, so this starts at the second, mirrored
  // box. Mirroring reverses the winding, so Append has to turn those triangles round again. The
  // first box could not pass the last check: moved to x = 2, its left face lies at 1.5 with a
  // normal of -1, which gives -1.5.
  for (size_t i = 36; i < composed.indices.size(); i += 3) {
    const MeshVertex& a = composed.vertices[composed.indices[i]];
    const MeshVertex& b = composed.vertices[composed.indices[i + 1]];
    const MeshVertex& c = composed.vertices[composed.indices[i + 2]];
    const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(facing, a.normal), 0.0f);
    EXPECT_GT(glm::dot(a.normal, (a.position + b.position + c.position) / 3.0f), 0.0f);
  }
}

}  // namespace
}  // namespace fc
