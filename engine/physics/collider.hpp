#pragma once

#include <cstdint>

#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {

template <class T>
class Reflector;
class PhysicsSystem;
class Rigidbody;

// Base of every shape that takes part in physics. A collider belongs to the nearest Rigidbody on its
// object or an ancestor and moves with it; without one it is static geometry that follows its
// transform when game code moves or scales it. An inactive object's or a disabled collider takes part
// in nothing.
class Collider : public Component {
 public:
  static void Reflect(Reflector<Collider>& r);

  bool isTrigger = false;

  ~Collider() override;
  void OnEnable();
  void OnDisable();

  // The rigid body this collider moves with, if any.
  Rigidbody* attachedRigidbody() const;
  // The shape in the collider object's own space, before its scale.
  virtual void FillShape(ColliderSettings& settings) const = 0;
  virtual bool IsCharacter() const { return false; }

 private:
  friend class PhysicsSystem;
  ColliderId id_;
  BodyId ownBody_;  // a static body of its own when no rigid body carries it
  Ref<Rigidbody> attached_;
  std::uint64_t seenChange_ = 0;
  ColliderSettings applied_;
  bool registered_ = false;
};

}  // namespace fc
