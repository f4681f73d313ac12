#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc {

// Handles into a PhysicsWorld. A handle carries a generation, so a handle kept after its target was
// destroyed is recognised as stale instead of reaching a reused slot.
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live entry
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};
struct BodyId : PhysicsHandle {};
struct ColliderId : PhysicsHandle {};
struct CollisionMeshId : PhysicsHandle {};
struct CharacterId : PhysicsHandle {};
struct VehicleId : PhysicsHandle {};

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

enum class BodyType : std::uint8_t {
  Static,     // never moves by itself; moving it is a teleport
  Kinematic,  // moved by code; pushes dynamic bodies, feels nothing
  Dynamic,    // simulated
};

// How AddForce interprets its vector, matching the units the game's tuning is written in.
enum class ForceMode : std::uint8_t {
  Force,           // newtons, spread over the next step
  Acceleration,    // metres per second squared, independent of mass
  Impulse,         // newton seconds, applied at once
  VelocityChange,  // metres per second, applied at once
};

// Bits of BodySettings::constraints; position freezes are world axes, rotation freezes too.
enum FreezeFlags : std::uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 0,
  kFreezePositionY = 1 << 1,
  kFreezePositionZ = 1 << 2,
  kFreezeRotationX = 1 << 3,
  kFreezeRotationY = 1 << 4,
  kFreezeRotationZ = 1 << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

struct BodySettings {
  BodyType type = BodyType::Static;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;  // kilograms; used by dynamic bodies only
  float drag = 0.0f;  // linear damping per second: v /= 1 + drag * dt each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  std::uint8_t constraints = kFreezeNone;
  int layer = 0;               // 0..31, decides which other bodies it collides with
  std::uint64_t userData = 0;  // opaque to the world; returned in problem reports
};

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local units; `scale` is the object's world scale, applied here
// so a scaled object's collider grows with it.
struct ColliderSettings {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1.0f};    // box: full edge lengths
  float radius = 0.5f;     // sphere and capsule
  float height = 2.0f;     // capsule: total height including the caps, along local Y
  CollisionMeshId mesh;    // mesh: shared triangle data from CreateMesh
  glm::vec3 center{0.0f};  // in the collider object's own space, before scaling
  glm::vec3 scale{1.0f};   // the collider object's world scale
  // Pose of the collider's object relative to the body, for colliders on child objects.
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isTrigger = false;
  int layer = 0;               // ray-cast layer of this collider
  std::uint64_t userData = 0;  // returned in contacts and ray hits
};

struct RayHit {
  ColliderId collider;
  BodyId body;
  std::uint64_t userData = 0;  // the collider's user data
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  bool isTrigger = false;
};

// One change in the touching state of two colliders, as found after a step. `a` and `b` are ordered
// as stored; relative quantities are those of a with respect to b, and the normal points from b to a.
struct ContactEvent {
  enum class Kind : std::uint8_t { CollisionBegin, CollisionEnd, TriggerEnter, TriggerExit };
  Kind kind = Kind::CollisionBegin;
  ColliderId a, b;
  std::uint64_t userA = 0, userB = 0;
  std::vector<glm::vec3> points;
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace fc
