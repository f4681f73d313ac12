#pragma once

// Private to engine/physics: walking a capsule through the world by sweeps.

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/world_impl.hpp"

namespace fc {

// Moves characters the way a walking body should: up steps, along walls, onto slopes it can climb,
// and down to the ground it stands on. Bullet's own kinematic controller is not used; it assumes a
// different up axis and turns its ghost object, both of which this game cannot have.
class CharacterMover {
 public:
  explicit CharacterMover(PhysicsWorld::Impl& world) : world_(world) {}

  CharacterMoveResult Move(CharacterRecord& c, glm::vec3 displacement);
  // Pushes the capsule out of solid geometry it overlaps, e.g. after a teleport.
  glm::vec3 Depenetrate(const CharacterRecord& c, glm::vec3 center);

 private:
  struct SweepHit {
    bool hit = false;
    float distance = 0.0f;  // along the sweep, up to the touching position
    glm::vec3 normal{0.0f};
  };
  SweepHit Sweep(const CharacterRecord& c, glm::vec3 from, glm::vec3 delta) const;

  PhysicsWorld::Impl& world_;
};

}  // namespace fc
