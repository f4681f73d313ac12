/*
 * Ties the component's plain fields to a body in the physics world. Enabling hands the component
 * to PhysicsSystem; disabling or destroying takes it back. Reads and velocity writes reach the
 * world through WorldFor, while forces, moves and sleep calls go through Live, which syncs edited
 * settings first. Both give null when there is no system or no valid body, so such calls do
 * nothing or return a fallback.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/physics/physics_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
  r.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
      .Op("WakeUp", &Rigidbody::WakeUp)
      .Op("Sleep", &Rigidbody::Sleep);
}

// The flag is tested first, so an unregistered component never looks for the system. Find can give
// null, hence the second test.
Rigidbody::~Rigidbody() {
  if (registered_)
    if (PhysicsSystem* p = PhysicsSystem::Find()) p->Remove(*this);
}

void Rigidbody::OnEnable() {
  PhysicsSystem::Require().Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* p = PhysicsSystem::Find()) p->Remove(*this);
}

BodySettings Rigidbody::Wanted() const {
  BodySettings s;
  s.type = isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
  s.mass = mass;
  s.drag = drag;
  s.angularDrag = angularDrag;
  s.useGravity = useGravity;
  // Narrowed to eight bits, so the flags must fit in 0..255: 257 would arrive as 1.
  s.constraints = static_cast<std::uint8_t>(constraints);
  s.layer = gameObject().layer;
  return s;
}

namespace {
PhysicsWorld* WorldFor(const Rigidbody& rb) {
  PhysicsSystem* p = PhysicsSystem::Find();
  return p && p->world().IsValid(rb.body()) ? &p->world() : nullptr;
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
  PhysicsWorld* w = WorldFor(*this);
  return w ? w->linearVelocity(body_) : glm::vec3(0.0f);
}
// Without a valid body the value is dropped, not kept for a later enable.
void Rigidbody::SetVelocity(glm::vec3 v) {
  if (PhysicsWorld* w = WorldFor(*this)) w->SetLinearVelocity(body_, v);
}
glm::vec3 Rigidbody::angularVelocity() const {
  PhysicsWorld* w = WorldFor(*this);
  return w ? w->angularVelocity(body_) : glm::vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(glm::vec3 v) {
  if (PhysicsWorld* w = WorldFor(*this)) w->SetAngularVelocity(body_, v);
}
// Reads the simulated pose, not the transform, which serves only as the fallback when there is no
// body.
glm::vec3 Rigidbody::position() const {
  PhysicsWorld* w = WorldFor(*this);
  return w ? w->bodyPose(body_).position : transform().position();
}
glm::quat Rigidbody::rotation() const {
  PhysicsWorld* w = WorldFor(*this);
  return w ? w->bodyPose(body_).rotation : transform().rotation();
}

// Fields edited since the last step (mass, constraints, kinematic) must hold before a force is applied.
PhysicsWorld* Rigidbody::Live() {
  PhysicsSystem* p = PhysicsSystem::Find();
  // Tested before the sync, so settings are pushed only for a component that has a body.
  if (!p || !p->world().IsValid(body_)) return nullptr;
  p->SyncSettings(*this);
  return &p->world();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (PhysicsWorld* w = Live()) w->AddForce(body_, force, mode);
}
void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
  if (PhysicsWorld* w = Live()) w->AddRelativeForce(body_, force, mode);
}
void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (PhysicsWorld* w = Live()) w->AddTorque(body_, torque, mode);
}
void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
  if (PhysicsWorld* w = Live()) w->AddRelativeTorque(body_, torque, mode);
}
void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 at, ForceMode mode) {
  if (PhysicsWorld* w = Live()) w->AddForceAtPosition(body_, force, at, mode);
}
void Rigidbody::MovePosition(glm::vec3 position) {
  // MoveKinematic takes a whole pose, so the body's present rotation fills the other half.
  if (PhysicsWorld* w = Live()) w->MoveKinematic(body_, {position, w->bodyPose(body_).rotation});
}
void Rigidbody::MoveRotation(glm::quat rotation) {
  if (PhysicsWorld* w = Live()) w->MoveKinematic(body_, {w->bodyPose(body_).position, rotation});
}
void Rigidbody::Sleep() {
  if (PhysicsWorld* w = Live()) w->Sleep(body_);
}
void Rigidbody::WakeUp() {
  if (PhysicsWorld* w = Live()) w->WakeUp(body_);
}

// Being const, this cannot use Live and reads without syncing; with no body the answer is false.
bool Rigidbody::IsSleeping() const {
  PhysicsWorld* w = WorldFor(*this);
  return w && w->IsSleeping(body_);
}

}  // namespace fc
