/*
 * Gives physics tests a fresh world, builders for common bodies and a record of what the world
 * reports. Simulate steps the world and calls Collect after each step, which moves new contact
 * events into one growing list that Count searches. Problems reported by the world land in a
 * second list through a callback set in the constructor.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"

namespace fc::test {

// A headless world stepped on the game's fixed step, with helpers to build the usual bodies.
class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  WorldFixture() {
    world.SetProblemReporter([this](std::uint64_t user, const std::string& msg) {
      problems.push_back({user, msg});
    });
  }

  // Steps for the given game time and keeps every contact change seen.
  void Simulate(float seconds) {
    // Adding 0.5 rounds to the nearest whole step. Without it a quotient such as 0.5 / 0.02 that
    // comes out just under 25 would be cut to 24.
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
      world.Step(kStep);
      Collect();
    }
  }
  void Collect() {
    for (ContactEvent& e : world.TakeEvents()) events.push_back(std::move(e));
  }
  // User 0 means no filter, so 0 cannot be used to look for one body. An event counts once, even
  // if both of its sides carry the id.
  int Count(ContactEvent::Kind kind, std::uint64_t user = 0) const {
    int n = 0;
    for (const ContactEvent& e : events)
      if (e.kind == kind && (user == 0 || e.userA == user || e.userB == user)) ++n;
    return n;
  }

  BodyId Box(BodyType type, glm::vec3 pos, glm::vec3 size, bool trigger = false, std::uint64_t user = 0,
             int layer = 0) {
    BodySettings b;
    b.type = type;
    b.position = pos;
    b.layer = layer;
    b.userData = user;
    BodyId id = world.CreateBody(b);
    ColliderSettings c;
    c.kind = ShapeKind::Box;
    c.size = size;
    c.isTrigger = trigger;
    c.userData = user;
    c.layer = layer;
    lastCollider = world.AddCollider(id, c);
    return id;
  }
  // Flat world geometry as the game has it: a static triangle mesh, 1 km across in 50 m cells.
  BodyId Ground(float top = 0.0f) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    constexpr int kCells = 20;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x) vertices.push_back({-500.0f + x * 50.0f, top, -500.0f + z * 50.0f});
    for (int z = 0; z < kCells; ++z) {
      for (int x = 0; x < kCells; ++x) {
        std::uint32_t i = static_cast<std::uint32_t>(z * (kCells + 1) + x);
        // Two triangles per cell, wound so that their normals point up. With 21 vertices to a row,
        // cell 0 gives 0, 21, 1 and 1, 21, 22.
        indices.insert(indices.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
      }
    }
    BodySettings b;
    // The ground owns user id 1 and leaves lastCollider untouched.
    b.userData = 1;
    BodyId id = world.CreateBody(b);
    ColliderSettings c;
    c.kind = ShapeKind::Mesh;
    c.mesh = world.CreateMesh(vertices, indices);
    c.userData = 1;
    world.AddCollider(id, c);
    return id;
  }
  BodyId Ball(glm::vec3 pos, float radius, std::uint64_t user, bool gravity = true, float mass = 1.0f) {
    BodySettings b;
    b.type = BodyType::Dynamic;
    b.position = pos;
    b.useGravity = gravity;
    b.mass = mass;
    b.userData = user;
    BodyId id = world.CreateBody(b);
    ColliderSettings c;
    c.kind = ShapeKind::Sphere;
    c.radius = radius;
    c.userData = user;
    // Body and collider share one user id, so events and ray hits can be matched to the ball.
    lastCollider = world.AddCollider(id, c);
    return id;
  }

  struct Problem {
    std::uint64_t user;
    std::string message;
  };
  PhysicsWorld world;
  ColliderId lastCollider;  // of the last body built by a helper
  std::vector<ContactEvent> events;
  std::vector<Problem> problems;
};

}  // namespace fc::test
