/*
 * Ties a collider's time in the physics world to its enabled state: enabling adds the physics
 * system if needed, while disabling merely looks for one and does nothing without it.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void Collider::Reflect(Reflector<Collider>& r) {
  r.Field("isTrigger", &Collider::isTrigger);
}

Collider::~Collider() {
  if (registered_)
    if (PhysicsSystem* p = PhysicsSystem::Find()) p->Remove(*this);
}

void Collider::OnEnable() {
  PhysicsSystem::Require().Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* p = PhysicsSystem::Find()) p->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return attached_.get();
}

}  // namespace fc
