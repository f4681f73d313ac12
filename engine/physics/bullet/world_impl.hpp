#pragma once

// Private to engine/physics: the Bullet side of PhysicsWorld.

#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"

namespace fc {

class CharacterMover;
class RaycastCar;

// Slots with generations; entries live on the heap so Bullet may keep pointers into them.
template <class T>
class SlotTable {
 public:
  template <class H>
  H Insert(std::unique_ptr<T> value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    H h;
    h.index = index;
    h.generation = s.generation;
    return h;
  }
  T* Get(PhysicsHandle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation && s.value ? s.value.get() : nullptr;
  }
  T* At(std::uint32_t index) const { return index < slots_.size() ? slots_[index].value.get() : nullptr; }
  std::uint32_t GenerationAt(std::uint32_t index) const { return slots_[index].generation; }
  void Erase(std::uint32_t index) {
    Slot& s = slots_[index];
    s.value.reset();
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    free_.push_back(index);
  }
  std::size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<T> value;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

// Which part of a body a Bullet object stands for; kept in its user index 2.
enum class ObjectRole : int { Solid = 0, Sensor = 1 };

struct ColliderRecord {
  BodyId body;
  ColliderSettings settings;
  bool enabled = true;
  bool usable = true;  // false when its settings are impossible
  std::unique_ptr<btCollisionShape> shape;
};

struct BodyRecord {
  BodySettings settings;
  bool usable = true;                    // false after an impossible pose: the body takes part in nothing
  std::vector<std::uint32_t> colliders;  // collider slot indices, in creation order
  // The rigid body carries the solid colliders, or the triggers when it has no solid one.
  std::unique_ptr<btRigidBody> solid;
  std::unique_ptr<btCompoundShape> solidCompound;
  std::vector<std::uint32_t> solidChildren;  // collider per compound child index
  bool solidCollides = false;                // has any shape at all
  bool solidIsTrigger = false;
  // Triggers of a body that also has solid colliders ride on a separate object that follows it.
  std::unique_ptr<btRigidBody> sensor;
  std::unique_ptr<btCompoundShape> sensorCompound;
  std::vector<std::uint32_t> sensorChildren;
  bool inWorld = false;
  bool sensorInWorld = false;
  bool hasKinematicTarget = false;
  btTransform kinematicTarget;
  btTransform lastGood;                         // restored when the simulation produces a non-finite pose
  glm::vec3 preLinear{0.0f}, preAngular{0.0f};  // velocities before the current step
  bool isCharacter = false;
};

struct MeshRecord {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct CharacterRecord {
  CharacterSettings settings;
  BodyId body;
  ColliderId collider;
  std::unique_ptr<btCapsuleShape> sweepShape;
  bool grounded = false;
};

struct PairKey {
  std::uint64_t a, b;  // collider slot index and generation packed; a < b
  friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
  }
};
struct PairState {
  ColliderId a, b;
  bool trigger = false;
  std::vector<glm::vec3> points;
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
  std::uint32_t stamp = 0;
};

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  Impl();
  ~Impl() override;

  // Broadphase filter: the layer matrix, a body never against itself, never two static shapes.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  BodyRecord* Body(BodyId id) const { return bodies.Get(id); }
  ColliderRecord* Collider(ColliderId id) const { return colliders.Get(id); }
  BodyRecord* BodyOf(const btCollisionObject* o) const {
    return bodies.At(static_cast<std::uint32_t>(o->getUserIndex()));
  }
  // The collider a Bullet contact or ray hit refers to, from the object and its child index.
  ColliderId ColliderFor(const btCollisionObject* o, int childIndex) const;
  ColliderId ColliderHandle(std::uint32_t index) const {
    ColliderId id;
    id.index = index;
    id.generation = colliders.GenerationAt(index);
    return id;
  }
  BodyId BodyHandle(std::uint32_t index) const {
    BodyId id;
    id.index = index;
    id.generation = bodies.GenerationAt(index);
    return id;
  }

  void Report(std::uint64_t userData, int kind, const std::string& message);
  BodySettings Sanitized(const BodySettings& s);
  ColliderSettings Sanitized(const ColliderSettings& s, bool* usable);
  std::unique_ptr<btCollisionShape> BuildShape(const ColliderSettings& s);
  // Rebuilds the Bullet objects of a body from its colliders and puts them back in the world.
  void RebuildBody(BodyRecord& b);
  void RemoveFromWorld(BodyRecord& b);
  void AddToWorld(BodyRecord& b);
  void ApplyMassProps(BodyRecord& b);
  void SyncSensor(BodyRecord& b);
  void WakeOverlapping(const btCollisionObject& o);
  // Records end events for every pair a collider is in and forgets them.
  void EndPairsOf(std::uint32_t colliderIndex);
  void GatherContacts();
  void RemoveColliderRecord(std::uint32_t index, bool rebuild);

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  SlotTable<BodyRecord> bodies;
  SlotTable<ColliderRecord> colliders;
  SlotTable<MeshRecord> meshes;
  SlotTable<CharacterRecord> characters;
  SlotTable<RaycastCar> vehicles;
  std::unique_ptr<CharacterMover> mover;

  std::array<std::uint32_t, kPhysicsLayerCount> layerMatrix;
  ProblemReporter reporter;
  std::set<std::pair<std::uint64_t, int>> reported;

  std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
  std::uint32_t stepStamp = 0;
  std::vector<ContactEvent> events;
  float lastDt = 0.02f;
};

// Problem kinds, so that each is reported once per object.
enum ProblemKind : int {
  kProblemMass = 1,
  kProblemPose,
  kProblemDrag,
  kProblemSize,
  kProblemScale,
  kProblemForce,
  kProblemMesh,
  kProblemExploded,
  kProblemLayer,
  kProblemVelocity,
};

}  // namespace fc
