#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;
class PhysicsSystem;
class PhysicsWorld;

// Makes its object a simulated body built from the colliders on it and its children. Editor fields
// may change at run time and apply on the next physics step; velocities and forces apply at once.
// Units: kilograms, metres, seconds; angular values in radians per second.
class Rigidbody final : public Component {
 public:
  static void Reflect(Reflector<Rigidbody>& r);

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = kFreezeNone;  // FreezeFlags

  ~Rigidbody() override;
  void OnEnable();
  void OnDisable();

  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 v);
  glm::vec3 position() const;
  glm::quat rotation() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  // Kinematic bodies: reach this pose by the end of the next step, pushing what is in the way.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // The body in the physics world; invalid while the component is not enabled.
  BodyId body() const { return body_; }

 private:
  friend class PhysicsSystem;
  BodySettings Wanted() const;
  PhysicsWorld* Live();

  BodyId body_;
  BodySettings applied_;
  std::uint64_t seenChange_ = 0;
  bool registered_ = false;
};

}  // namespace fc
