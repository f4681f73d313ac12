#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "engine/runtime/engine_system.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

// The engine's physics: the world, stepped once per fixed step after the components' own physics
// steps. Before a step it takes over what game code changed (poses, scales, shapes, body settings);
// after it, it writes the simulated poses back to the transforms and delivers contact and trigger
// hooks to the components of both objects involved (and of the rigid body's object when a child
// collider was touched).
class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The running engine's physics, or nullptr.
  static PhysicsSystem* Find();
  // The running engine's physics, added on first use.
  static PhysicsSystem& Require();

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }
  void OnPhysicsStep(float dt) override;

  // The collider a world user value stands for (ray hits, contacts); nullptr when gone.
  Collider* ColliderFor(std::uint64_t userData) const;

  // Component use.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Refresh(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void SyncSettings(Rigidbody& body);
  CharacterMoveResult MoveCharacter(CharacterController& controller, glm::vec3 displacement);

 private:
  struct Known {
    Ref<Collider> collider;
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;  // the rigid body's object, when it is not the collider's own
  };
  static std::uint64_t KeyOf(const Object& o);
  Rigidbody* BodyFor(const Collider& c) const;
  ColliderSettings Wanted(const Collider& c, const Rigidbody* rb) const;
  void Attach(Collider& c);
  void Detach(Collider& c);
  void SyncCollider(Collider& c);
  void SyncCharacter(CharacterController& c);
  void PreStep();
  void PostStep();
  void Deliver();

  PhysicsWorld world_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Rigidbody>> bodies_;
  std::unordered_map<std::uint64_t, Known> known_;
  std::vector<std::uint64_t> retired_;  // forgotten once their last contacts are delivered
};

}  // namespace fc
