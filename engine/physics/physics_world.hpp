#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/character_settings.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/vehicle_settings.hpp"

namespace fc {

// The simulated world: bodies made of colliders, trigger bookkeeping, ray casts, walking characters
// and raycast cars. Owns every physics object it hands out handles for; a stale handle is ignored.
// Single-threaded: call it from the main thread only.
class PhysicsWorld {
 public:
  // Called once per body or collider and kind of problem when game data asks for something impossible.
  using ProblemReporter = std::function<void(std::uint64_t userData, const std::string& message)>;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetProblemReporter(ProblemReporter reporter);
  void SetGravity(glm::vec3 gravity);
  glm::vec3 gravity() const;
  // Whether bodies on layers a and b collide; all pairs do by default. Ray casts use masks instead.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Advances the simulation by dt seconds of game time and records the contact changes.
  void Step(float dt);
  // Contact changes not yet taken: those of the steps and those caused by removals and disabling.
  const std::vector<ContactEvent>& events() const;
  // Hands over the pending events (removal events included) and clears the list.
  std::vector<ContactEvent> TakeEvents();

  BodyId CreateBody(const BodySettings& settings);
  // Ends the body's contacts (events are recorded) and frees its colliders.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  void SetBodyType(BodyId body, BodyType type);
  BodyType bodyType(BodyId body) const;
  void SetBodyLayer(BodyId body, int layer);
  // Places the body at once, as when game code moves its object.
  void SetBodyPose(BodyId body, const Pose& pose);
  // Kinematic bodies: the pose to reach by the end of the next step, giving the body a velocity that
  // pushes what it meets.
  void MoveKinematic(BodyId body, const Pose& pose);
  Pose bodyPose(BodyId body) const;
  void SetMass(BodyId body, float mass);
  float mass(BodyId body) const;
  void SetDrag(BodyId body, float drag);
  void SetAngularDrag(BodyId body, float angularDrag);
  void SetUseGravity(BodyId body, bool useGravity);
  void SetConstraints(BodyId body, std::uint8_t freezeFlags);
  void SetLinearVelocity(BodyId body, glm::vec3 velocity);
  glm::vec3 linearVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, glm::vec3 velocity);  // radians per second, world axes
  glm::vec3 angularVelocity(BodyId body) const;
  void AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(BodyId body, glm::vec3 force, glm::vec3 worldPoint,
                          ForceMode mode = ForceMode::Force);
  bool IsSleeping(BodyId body) const;
  void Sleep(BodyId body);
  void WakeUp(BodyId body);

  // Triangle soup for static world geometry, shared by any number of mesh colliders.
  CollisionMeshId CreateMesh(const std::vector<glm::vec3>& vertices,
                             const std::vector<std::uint32_t>& indices);
  void DestroyMesh(CollisionMeshId mesh);

  ColliderId AddCollider(BodyId body, const ColliderSettings& settings);
  // Replaces shape, offset, scale or trigger flag; contacts carry on where the shapes still touch.
  void UpdateCollider(ColliderId collider, const ColliderSettings& settings);
  // A disabled collider takes part in nothing; its contacts end at once.
  void SetColliderEnabled(ColliderId collider, bool enabled);
  void RemoveCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  BodyId bodyOf(ColliderId collider) const;

  // The nearest hit along the ray within maxDistance on the layers of layerMask.
  std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
  // Every hit, nearest first.
  std::vector<RayHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

  // A character is a kinematic capsule body moved by sweeps; triggers see it like any body.
  CharacterId CreateCharacter(const CharacterSettings& settings, glm::vec3 position);
  void DestroyCharacter(CharacterId character);
  void UpdateCharacter(CharacterId character, const CharacterSettings& settings);
  CharacterMoveResult MoveCharacter(CharacterId character, glm::vec3 displacement);
  void SetCharacterPosition(CharacterId character, glm::vec3 position);
  glm::vec3 characterPosition(CharacterId character) const;
  bool IsGrounded(CharacterId character) const;
  BodyId characterBody(CharacterId character) const;
  ColliderId characterCollider(CharacterId character) const;

  // A raycast car on a dynamic chassis body; the body must outlive the car.
  VehicleId CreateVehicle(BodyId chassis, const VehicleSettings& settings);
  void DestroyVehicle(VehicleId vehicle);
  void SetVehicleSettings(VehicleId vehicle, const VehicleSettings& settings);
  const VehicleSettings* vehicleSettings(VehicleId vehicle) const;
  // Applied on every following step until changed.
  void SetVehicleControls(VehicleId vehicle, const VehicleControls& controls);
  VehicleState vehicleState(VehicleId vehicle) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
