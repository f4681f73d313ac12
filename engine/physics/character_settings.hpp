#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace fc {

// The capsule of a walking character and how it copes with the ground. Lengths in metres.
struct CharacterSettings {
  float radius = 0.5f;
  float height = 2.0f;                 // total, caps included; the capsule stands upright along world Y
  glm::vec3 center{0.0f, 1.0f, 0.0f};  // capsule centre relative to the character's position
  float stepOffset = 0.3f;             // highest ledge walked onto without jumping
  float slopeLimit = 45.0f;            // degrees; steeper ground is a wall
  float skinWidth = 0.02f;             // gap kept to surfaces so sweeps never start in contact
  int layer = 0;
  std::uint64_t userData = 0;  // user data of the capsule collider, seen in contacts and ray hits
};

// What a move touched, like the flags a character controller reports.
struct CharacterMoveResult {
  bool grounded = false;  // standing on walkable ground at the end of the move
  bool sides = false;     // slid along a wall
  bool above = false;     // hit a ceiling
};

}  // namespace fc
