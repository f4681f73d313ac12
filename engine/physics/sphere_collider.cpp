/*
 * Copies the sphere's radius and centre into the collider settings as they stand, without applying
 * any scale here.
 */
#include "engine/physics/sphere_collider.hpp"

#include "engine/scene/reflector.hpp"

namespace fc {

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  r.Field("radius", &SphereCollider::radius).Field("center", &SphereCollider::center);
}

void SphereCollider::FillShape(ColliderSettings& s) const {
  s.kind = ShapeKind::Sphere;
  s.radius = radius;
  s.center = center;
}

}  // namespace fc
