#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/physics_system.hpp"
#include "engine/runtime/runtime.hpp"

namespace fc {

// A headless engine with physics and an empty scene, stepped on the fixed physics step: each
// simulated frame lasts exactly one step, so a second is fifty steps.
class PhysicsTestContext {
 public:
  PhysicsTestContext();

  Runtime& engine() { return engine_; }
  PhysicsSystem& physics() { return *physics_; }
  PhysicsWorld& world() { return physics_->world(); }
  GameObject* CreateObject(const std::string& name, glm::vec3 position = glm::vec3(0.0f));
  // Runs frames for that much game time (at time scale 1).
  void Simulate(float seconds);

 private:
  Runtime engine_;
  PhysicsSystem* physics_;
};

}  // namespace fc
