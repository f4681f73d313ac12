#pragma once

namespace fc {

class TypeRegistry;

// Registers the physics components (colliders, Rigidbody, CharacterController, VehiclePhysics) for
// data loading and scripts.
void RegisterPhysicsComponents(TypeRegistry& registry);

}  // namespace fc
