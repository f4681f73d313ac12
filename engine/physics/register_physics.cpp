/*
 * Fills the type registry with the physics components, tying each class to the string name it is
 * registered under.
 */
#include "engine/physics/register_physics.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

void RegisterPhysicsComponents(TypeRegistry& registry) {
  registry.Register<Collider>("Collider");
  // Collider goes in before the types that name it as their second argument. The names are plain
  // strings, so renaming a class does not change them.
  registry.Register<BoxCollider, Collider>("BoxCollider");
  registry.Register<SphereCollider, Collider>("SphereCollider");
  registry.Register<CapsuleCollider, Collider>("CapsuleCollider");
  registry.Register<MeshCollider, Collider>("MeshCollider");
  registry.Register<CharacterController, Collider>("CharacterController");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<VehiclePhysics>("VehiclePhysics");
}

}  // namespace fc
