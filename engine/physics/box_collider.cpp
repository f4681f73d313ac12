/*
 * Copies a box's size and centre into the shape settings from which the physics world builds its
 * collider.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/scene/reflector.hpp"

namespace fc {

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  r.Field("size", &BoxCollider::size).Field("center", &BoxCollider::center);
}

void BoxCollider::FillShape(ColliderSettings& s) const {
  s.kind = ShapeKind::Box;
  s.size = size;
  s.center = center;
}

}  // namespace fc
