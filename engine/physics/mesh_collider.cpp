/*
 * Owns one triangle mesh in the physics world and lends its handle to the collider shape.
 */
#include "engine/physics/mesh_collider.hpp"

#include "engine/physics/physics_system.hpp"

namespace fc {

MeshCollider::~MeshCollider() {
  if (PhysicsSystem* p = PhysicsSystem::Find()) {
    // Must precede DestroyMesh, so this collider's shape no longer uses the triangles.
    p->Remove(*this);
    p->world().DestroyMesh(mesh_);
  }
}

void MeshCollider::SetMesh(const std::vector<glm::vec3>& vertices,
                           const std::vector<std::uint32_t>& indices) {
  PhysicsWorld& world = PhysicsSystem::Require().world();
  CollisionMeshId old = mesh_;
  mesh_ = world.CreateMesh(vertices, indices);
  // Switches a registered collider to the new mesh before the old one goes.
  PhysicsSystem::Require().Refresh(*this);
  world.DestroyMesh(old);
}

void MeshCollider::FillShape(ColliderSettings& s) const {
  s.kind = ShapeKind::Mesh;
  s.mesh = mesh_;
}

}  // namespace fc
