/*
 * Exposes the capsule's radius, height and centre as named fields and copies them, unscaled, into
 * the settings PhysicsSystem builds the world shape from.
 */
#include "engine/physics/capsule_collider.hpp"

#include "engine/scene/reflector.hpp"

namespace fc {

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  r.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("center", &CapsuleCollider::center);
}

void CapsuleCollider::FillShape(ColliderSettings& s) const {
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.height = height;
  s.center = center;
}

}  // namespace fc
