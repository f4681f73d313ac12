/*
 * Wraps a Bullet dynamics world behind handle-based bodies, colliders and meshes, and checks
 * numbers from callers before they reach Bullet. Public calls look up a record by id and mostly do
 * nothing when the id is dead. Changes to a body's type, layer or colliders go through
 * RebuildBody, which takes the body out of the world, builds fresh compound shapes, applies mass
 * and flags, and puts it back. Bullet holds raw pointers to shapes owned by the records, so the
 * order of detaching, replacing and freeing matters throughout. Ended contacts gather in a shared
 * event list that callers read or take.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/bullet/character_mover.hpp"
#include "engine/physics/bullet/raycast_car.hpp"
#include "engine/physics/bullet/world_impl.hpp"

namespace fc {

using bt::Finite;
using bt::ToBt;
using bt::ToGlm;

namespace {

// Bullet's empty shape keeps a body without colliders simulated but touching nothing.
btEmptyShape& EmptyShape() {
  // One instance serves all bodies without colliders. Bullet keeps a raw pointer to it, so it has
  // to outlive them, which a static does.
  static btEmptyShape shape;
  return shape;
}

// Small objects (water drops) need a margin below their size or Bullet rounds them up.
float MarginFor(float smallestHalfExtent) {
  // A half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the result stays at Bullet's
  // usual 0.04.
  return std::clamp(smallestHalfExtent * 0.2f, 0.001f, 0.04f);
}

glm::vec3 Abs(glm::vec3 v) {
  return glm::abs(v);
}

}  // namespace

// The world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so they
// are built first and must outlive it.
PhysicsWorld::Impl::Impl() {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    config.get());
  world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // With this callback set, Bullet asks needBroadphaseCollision about each new pair instead of
  // comparing group and mask bits. The pair cache stores this address, so an Impl must not move.
  world->getPairCache()->setOverlapFilterCallback(this);
  layerMatrix.fill(kAllLayers);
  reporter = [](std::uint64_t userData, const std::string& message) {
    std::fprintf(stderr, "[physics] object %llu: %s\n", static_cast<unsigned long long>(userData),
                 message.c_str());
  };
  // Comes last because the mover is handed this object while it is still being constructed and the
  // world has to exist by then.
  mover = std::make_unique<CharacterMover>(*this);
}

PhysicsWorld::Impl::~Impl() {
  // Cars are actions of the world and bodies are registered with it; both leave before it ends.
  for (std::uint32_t i = 0; i < vehicles.size(); ++i)
    if (vehicles.At(i)) vehicles.Erase(i);
  for (std::uint32_t i = 0; i < bodies.size(); ++i)
    if (BodyRecord* b = bodies.At(i)) RemoveFromWorld(*b);
}

// Decides whether two overlapping boxes become a pair at all. Rejected pairs cost no narrow phase
// and yield no contacts.
bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const BodyRecord* b0 = BodyOf(o0);
  const BodyRecord* b1 = BodyOf(o1);
  // A body's solid and its sensor lead to the same record, so a body cannot trigger itself.
  if (!b0 || !b1 || b0 == b1) return false;
  const bool trigger0 = !o0->hasContactResponse();
  const bool trigger1 = !o1->hasContactResponse();
  const bool moving0 = b0->settings.type != BodyType::Static;
  const bool moving1 = b1->settings.type != BodyType::Static;
  if (!moving0 && !moving1) return false;
  // Kinematic against static or kinematic solids can neither push nor report; only triggers matter.
  const bool dynamic = b0->settings.type == BodyType::Dynamic || b1->settings.type == BodyType::Dynamic;
  if (!dynamic && !trigger0 && !trigger1) return false;
  // Reads one direction only, which is enough because SetLayerCollision writes both. Layers 2 and
  // 5 are tested as bit 5 of row 2. The layer comes from the body, not the collider, and must be
  // within range since it indexes the array.
  return (layerMatrix[b0->settings.layer] >> b1->settings.layer) & 1u;
}

// Turns a Bullet hit back into a collider handle. It relies on the children lists having the same
// order as the compound's child shapes, which RebuildBody guarantees by filling both together.
ColliderId PhysicsWorld::Impl::ColliderFor(const btCollisionObject* o, int childIndex) const {
  const BodyRecord* b = BodyOf(o);
  if (!b) return {};
  const auto& children =
      o->getUserIndex2() == static_cast<int>(ObjectRole::Sensor) ? b->sensorChildren : b->solidChildren;
  if (children.empty()) return {};
  // A child index out of range comes from a mesh, whose hits carry triangle numbers instead.
  std::uint32_t index =
      children.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(children.size())
          ? children[0]
          : children[static_cast<std::size_t>(childIndex)];
  return ColliderHandle(index);
}

// Passes on the first problem of each kind per object, so a fault repeated every frame does not
// flood the log. The pair is recorded even when no reporter is set, and all reports made with
// userData 0 share one entry per kind.
void PhysicsWorld::Impl::Report(std::uint64_t userData, int kind, const std::string& message) {
  if (!reported.insert({userData, kind}).second) return;
  if (reporter) reporter(userData, message);
}

// Returns a copy with each impossible value replaced and reported. Position is not checked here;
// CreateBody handles it because a bad position disables the whole body. The setters also use this
// to check a single field.
BodySettings PhysicsWorld::Impl::Sanitized(const BodySettings& in) {
  BodySettings s = in;
  if (!Finite(s.mass) || s.mass <= 0.0f) {
    Report(s.userData, kProblemMass, "mass " + std::to_string(s.mass) + " is impossible; using 1");
    s.mass = 1.0f;
  }
  if (!Finite(s.drag) || s.drag < 0.0f || !Finite(s.angularDrag) || s.angularDrag < 0.0f) {
    Report(s.userData, kProblemDrag, "negative or invalid drag; using 0");
    if (!Finite(s.drag) || s.drag < 0.0f) s.drag = 0.0f;
    if (!Finite(s.angularDrag) || s.angularDrag < 0.0f) s.angularDrag = 0.0f;
  }
  if (s.layer < 0 || s.layer >= kPhysicsLayerCount) {
    Report(s.userData, kProblemLayer, "layer " + std::to_string(s.layer) + " is out of range; using 0");
    s.layer = 0;
  }
  // A quaternion of almost zero length has no direction, and normalizing it below would divide by
  // nearly nothing.
  if (!Finite(s.rotation) || glm::length(s.rotation) < 1e-6f) {
    Report(s.userData, kProblemPose, "rotation is not a number; using no rotation");
    s.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  s.rotation = glm::normalize(s.rotation);
  return s;
}

// Like the body version, but some faults have no sensible substitute. Then usable is false and no
// shape may be built from the result.
ColliderSettings PhysicsWorld::Impl::Sanitized(const ColliderSettings& in, bool* usable) {
  ColliderSettings s = in;
  *usable = true;
  const bool finite = Finite(s.size) && Finite(s.radius) && Finite(s.height) && Finite(s.center) &&
                      Finite(s.position) && Finite(s.scale);
  if (!finite) {
    Report(s.userData, kProblemSize, "collider size, centre or scale is not a number; collider disabled");
    *usable = false;
    // Leaves early with the other fields unchecked, which is acceptable only because callers skip
    // unusable settings when building shapes.
    return s;
  }
  if (s.size.x < 0.0f || s.size.y < 0.0f || s.size.z < 0.0f || s.radius < 0.0f || s.height < 0.0f) {
    Report(s.userData, kProblemSize, "negative collider size; using its magnitude");
    s.size = Abs(s.size);
    s.radius = std::abs(s.radius);
    s.height = std::abs(s.height);
  }
  // A mirrored object keeps its collider; negative scale only flips the mesh, never the volume.
  s.scale = Abs(s.scale);
  if (s.layer < 0 || s.layer >= kPhysicsLayerCount) {
    Report(s.userData, kProblemLayer, "layer " + std::to_string(s.layer) + " is out of range; using 0");
    s.layer = 0;
  }
  if (!Finite(s.rotation) || glm::length(s.rotation) < 1e-6f) s.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  s.rotation = glm::normalize(s.rotation);
  // A mesh collider whose triangles are still to come is silent; one naming a freed mesh is a fault.
  if (s.kind == ShapeKind::Mesh && !meshes.Get(s.mesh)) {
    if (s.mesh)
      Report(s.userData, kProblemMesh, "mesh collider names a mesh that is gone; collider disabled");
    *usable = false;
  }
  return s;
}

// Returns a new shape owned by the caller, or null when the mesh is missing. Expects sanitized
// settings with scale already positive. The collider's offset and rotation are not included;
// RebuildBody adds them as the child transform.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::BuildShape(const ColliderSettings& s) {
  constexpr float kTiny = 1e-3f;
  switch (s.kind) {
    case ShapeKind::Box: {
      // Bullet wants half extents, while size is the full length. A size of (2, 1, 0) at scale 1
      // becomes (1, 0.5, 0.001), so a flat box keeps a little thickness.
      glm::vec3 half = glm::max(s.size * s.scale * 0.5f, glm::vec3(kTiny));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      box->setMargin(MarginFor(std::min({half.x, half.y, half.z})));
      return box;
    }
    case ShapeKind::Sphere: {
      // A sphere cannot be stretched, so the largest scale axis wins: radius 0.5 at scale (1, 2,
      // 1) gives radius 1.
      float r = std::max(s.radius * std::max({s.scale.x, s.scale.y, s.scale.z}), kTiny);
      return std::make_unique<btSphereShape>(r);
    }
    case ShapeKind::Capsule: {
      float r = std::max(s.radius * std::max(s.scale.x, s.scale.z), kTiny);
      float total = s.height * s.scale.y;
      // Height here is end to end, but Bullet counts only the straight part between the two cap
      // centres. Height 2 with radius 0.5 passes 1; a height below the diameter passes 0 and
      // leaves a sphere.
      return std::make_unique<btCapsuleShape>(r, std::max(total - 2.0f * r, 0.0f));
    }
    case ShapeKind::Mesh: {
      MeshRecord* m = meshes.Get(s.mesh);
      if (!m) return nullptr;
      // The wrapper adds a scale to the mesh's shared triangle tree without copying it, so the
      // MeshRecord must outlive the wrapper. DestroyMesh sees to that order.
      return std::make_unique<btScaledBvhTriangleMeshShape>(m->shape.get(),
                                                            ToBt(glm::max(s.scale, glm::vec3(kTiny))));
    }
  }
  return nullptr;
}

// The two flags record what Bullet currently holds, so a second call does nothing. The objects
// themselves stay owned by the record.
void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& b) {
  if (b.inWorld) world->removeRigidBody(b.solid.get());
  if (b.sensorInWorld) world->removeRigidBody(b.sensor.get());
  b.inWorld = b.sensorInWorld = false;
}

void PhysicsWorld::Impl::AddToWorld(BodyRecord& b) {
  // A body created at an invalid position keeps its record and id but does not enter the
  // simulation.
  if (!b.usable) return;
  // Group and mask are the same for all objects, since needBroadphaseCollision makes the real
  // choice.
  world->addRigidBody(b.solid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  // The sensor object is kept after the last trigger is gone, so its existence alone does not mean
  // that it has a shape to add.
  if (b.sensor && b.sensorCompound && !b.sensorChildren.empty()) {
    // The sensor may still have an old pose. It is placed before being added, because Bullet
    // computes its bounds on insertion.
    SyncSensor(b);
    world->addRigidBody(b.sensor.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.sensorInWorld = true;
  }
}

// The sensor is a separate object that nothing in Bullet ties to the solid, so pose and velocity
// are copied whenever the solid is moved from outside.
void PhysicsWorld::Impl::SyncSensor(BodyRecord& b) {
  if (!b.sensor) return;
  b.sensor->setWorldTransform(b.solid->getWorldTransform());
  b.sensor->setInterpolationWorldTransform(b.solid->getWorldTransform());
  b.sensor->setLinearVelocity(b.solid->getLinearVelocity());
  b.sensor->setAngularVelocity(b.solid->getAngularVelocity());
  if (b.sensorInWorld) world->updateSingleAabb(b.sensor.get());
}

// Brings Bullet's mass, gravity, frozen axes and type flags in line with the settings. The current
// shape must already be set, because the inertia is computed from it.
void PhysicsWorld::Impl::ApplyMassProps(BodyRecord& b) {
  btRigidBody& rb = *b.solid;
  const BodySettings& s = b.settings;
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (s.type == BodyType::Dynamic) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (b.solidCollides && !b.solidIsTrigger) {
      rb.getCollisionShape()->calculateLocalInertia(s.mass, inertia);
    } else {
      // With no solid volume there is no shape to derive inertia from. Mass 10 gets an inertia of
      // 1 per axis; zero would make Bullet treat the body as unable to turn.
      inertia = btVector3(1.0f, 1.0f, 1.0f) * (s.mass * 0.1f);
    }
    rb.setMassProps(s.mass, inertia);
    if (s.useGravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      // Bullet turns this acceleration into a force with the current mass, so it has to follow
      // setMassProps.
      rb.setGravity(world->getGravity());
    } else {
      // Without this flag addRigidBody would give the body the world's gravity again on the next
      // rebuild.
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // A frozen axis gets factor 0, which cancels forces and impulses along it; a free axis gets 1.
    auto axis = [&](std::uint8_t bit) { return (s.constraints & bit) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    rb.setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
    // Frozen axes also stop the motion already under way, as a frozen body must stay put.
    btVector3 v = rb.getLinearVelocity() * rb.getLinearFactor();
    btVector3 w = rb.getAngularVelocity() * rb.getAngularFactor();
    rb.setLinearVelocity(v);
    rb.setAngularVelocity(w);
    // Bullet's own damping stays off, so drag lives only in the settings and changing it needs no
    // call into Bullet.
    rb.setDamping(0.0f, 0.0f);
    // A tenth of Bullet's defaults of 0.8 and 1.0, so a slowly moving body stays awake longer.
    rb.setSleepingThresholds(0.08f, 0.1f);
    // A body that was kinematic still carries the state that forbids sleep. The plain setter
    // refuses to leave that state, hence the forced one. Characters keep it.
    if (rb.getActivationState() == DISABLE_DEACTIVATION && !b.isCharacter)
      rb.forceActivationState(ACTIVE_TAG);
    rb.updateInertiaTensor();
  } else {
    // Zero mass makes Bullet mark the body static by itself. The flags are therefore read again
    // afterwards, and the right type is set below.
    rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    flags = rb.getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.type == BodyType::Kinematic) {
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
  }
  flags |= s.type == BodyType::Static      ? btCollisionObject::CF_STATIC_OBJECT
           : s.type == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                           : 0;
  // This flag is also what the pair filter reads to recognise a trigger.
  if (b.solidIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
}

// Rebuilds the shapes from the collider list and registers the body anew, which also discards
// pairs and contacts cached for the old shape. A body with solids and triggers ends up as two
// Bullet objects, one that collides and one that only detects. No events are sent here, so callers
// end pairs first where needed.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& b) {
  // Neighbours asleep against this body would lose their contact when its pairs are rebuilt; wake them.
  for (const auto& [key, pair] : pairs) {
    const ColliderRecord* ca = Collider(pair.a);
    const ColliderRecord* cb = Collider(pair.b);
    if (!ca || !cb) continue;
    BodyRecord* other = nullptr;
    if (Body(ca->body) == &b)
      other = Body(cb->body);
    else if (Body(cb->body) == &b)
      other = Body(ca->body);
    if (other && other->settings.type == BodyType::Dynamic) other->solid->activate(true);
  }
  RemoveFromWorld(b);
  std::vector<std::uint32_t> solids, triggers;
  for (std::uint32_t ci : b.colliders) {
    ColliderRecord* c = colliders.At(ci);
    if (!c || !c->enabled || !c->usable || !c->shape) continue;
    // Bullet's triangle-tree meshes have no volume to compute inertia from and serve only bodies
    // that forces do not move.
    if (c->settings.kind == ShapeKind::Mesh && b.settings.type == BodyType::Dynamic) {
      Report(c->settings.userData, kProblemMesh,
             "mesh colliders cannot be simulated on a dynamic body; collider ignored");
      continue;
    }
    (c->settings.isTrigger ? triggers : solids).push_back(ci);
  }
  auto childTransform = [&](std::uint32_t ci) {
    const ColliderSettings& s = colliders.At(ci)->settings;
    // The centre is scaled, then rotated, then shifted; position itself is not scaled. Position
    // (1, 0, 0) with centre (0, 1, 0), scale 2 and no rotation gives (1, 2, 0).
    glm::vec3 offset = s.position + s.rotation * (s.center * s.scale);
    return ToBt(offset, s.rotation);
  };
  // Keeps compound and list in step, so child number n is entry n in ColliderFor. The compound
  // only points at the collider's shape and does not own it.
  auto fill = [&](btCompoundShape& compound, std::vector<std::uint32_t>& children,
                  const std::vector<std::uint32_t>& list) {
    children.clear();
    for (std::uint32_t ci : list) {
      compound.addChildShape(childTransform(ci), colliders.At(ci)->shape.get());
      children.push_back(ci);
    }
  };
  auto solidCompound =
      std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size() + triggers.size()));
  // A body with nothing but triggers uses its main object as the trigger. A separate sensor is
  // needed only for a mix: two solids and one trigger give a solid with two children and a sensor
  // with one.
  b.solidIsTrigger = solids.empty() && !triggers.empty();
  fill(*solidCompound, b.solidChildren, b.solidIsTrigger ? triggers : solids);
  b.sensorChildren.clear();
  if (!solids.empty() && !triggers.empty()) {
    auto sensorCompound = std::make_unique<btCompoundShape>(true, static_cast<int>(triggers.size()));
    fill(*sensorCompound, b.sensorChildren, triggers);
    if (!b.sensor) {
      btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, sensorCompound.get());
      b.sensor = std::make_unique<btRigidBody>(ci);
      // Carries the same slot number as the solid; the role in the second index tells the two
      // apart.
      b.sensor->setUserIndex(b.solid->getUserIndex());
      b.sensor->setUserIndex2(static_cast<int>(ObjectRole::Sensor));
    }
    // The new shape is set before the old compound is freed by the assignment below, so the sensor
    // does not point at a dead shape in between.
    b.sensor->setCollisionShape(sensorCompound.get());
    b.sensor->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.sensor->forceActivationState(DISABLE_DEACTIVATION);
    b.sensorCompound = std::move(sensorCompound);
  } else {
    b.sensorCompound.reset();
  }
  b.solidCollides = !b.solidChildren.empty();
  // As with the sensor, the solid switches to its new shape before the next assignment frees the
  // old compound.
  b.solid->setCollisionShape(b.solidCollides ? static_cast<btCollisionShape*>(solidCompound.get())
                                             : &EmptyShape());
  b.solidCompound = std::move(solidCompound);
  // Must run between setting the shape and adding the body: it needs the shape for inertia, and
  // Bullet and the pair filter read its flags on insertion.
  ApplyMassProps(b);
  AddToWorld(b);
  // A resting body that the reshaped volume now reaches must wake up to notice it, and a body whose
  // own colliders changed must look at its surroundings again.
  if (b.inWorld && b.settings.type == BodyType::Dynamic) b.solid->activate(true);
  if (b.inWorld && b.solidCollides && b.settings.type != BodyType::Dynamic) WakeOverlapping(*b.solid);
  if (b.sensorInWorld) WakeOverlapping(*b.sensor);
}

// Wakes sleeping dynamic bodies whose bounding boxes meet the object's box. Boxes are coarse, so a
// near neighbour may wake without being touched.
void PhysicsWorld::Impl::WakeOverlapping(const btCollisionObject& o) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (other->getActivationState() == ISLAND_SLEEPING && !other->isStaticOrKinematicObject())
        other->activate(true);
      // Returning true continues the search through the remaining boxes.
      return true;
    }
  } waker;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  broadphase->aabbTest(lo, hi, waker);
}

// Closes each open pair of a collider with a matching exit event, so listeners that saw a
// beginning also see an end. Call it while the collider's record still exists, because the user
// data is read from it.
void PhysicsWorld::Impl::EndPairsOf(std::uint32_t colliderIndex) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    const PairState& p = it->second;
    if (p.a.index != colliderIndex && p.b.index != colliderIndex) {
      ++it;
      continue;
    }
    ContactEvent e;
    e.kind = p.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionEnd;
    e.a = p.a;
    e.b = p.b;
    const ColliderRecord* ca = Collider(p.a);
    const ColliderRecord* cb = Collider(p.b);
    // Zero stands for a collider whose record has already gone.
    e.userA = ca ? ca->settings.userData : 0;
    e.userB = cb ? cb->settings.userData : 0;
    e.normal = p.normal;
    e.relativeVelocity = p.relativeVelocity;
    events.push_back(std::move(e));
    it = pairs.erase(it);
  }
}

// The order matters: pairs end while the record can still be read, the rebuild drops the shape
// from the compound, and only then is the record with its shape freed. With rebuild false the
// compound keeps a pointer to the freed shape, so the caller must deal with the body.
void PhysicsWorld::Impl::RemoveColliderRecord(std::uint32_t index, bool rebuild) {
  ColliderRecord* c = colliders.At(index);
  if (!c) return;
  EndPairsOf(index);
  if (BodyRecord* b = Body(c->body)) {
    std::erase(b->colliders, index);
    if (rebuild) RebuildBody(*b);
  }
  colliders.Erase(index);
}

// ---------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// An empty reporter silences problems, as Report checks before calling it.
void PhysicsWorld::SetProblemReporter(ProblemReporter reporter) {
  impl_->reporter = std::move(reporter);
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
  if (!Finite(g)) return;
  impl_->world->setGravity(ToBt(g));
  // Bullet's setGravity passes the new value only to awake bodies in the world, so sleeping ones
  // are updated here. They are not woken by it.
  for (std::uint32_t i = 0; i < impl_->bodies.size(); ++i) {
    BodyRecord* b = impl_->bodies.At(i);
    if (b && b->settings.type == BodyType::Dynamic && b->settings.useGravity) b->solid->setGravity(ToBt(g));
  }
}

glm::vec3 PhysicsWorld::gravity() const {
  return ToGlm(impl_->world->getGravity());
}

// Keeps the matrix symmetric by setting both directions, on which the one-sided reads elsewhere
// depend. Layers out of range are ignored without a report.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return;
  auto set = [&](int x, int y) {
    if (collide)
      impl_->layerMatrix[x] |= 1u << y;
    else
      impl_->layerMatrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Pairs that already exist are filtered again, so the change holds from the next step on.
  struct Refilter : btOverlapCallback {
    const Impl* impl;
    bool processOverlap(btBroadphasePair& pair) override {
      // Returning true tells Bullet to remove the pair, so the filter's answer is inverted.
      return !impl->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
  } refilter;
  refilter.impl = impl_.get();
  impl_->broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&refilter,
                                                                           impl_->dispatcher.get());
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
  return (impl_->layerMatrix[a] >> b) & 1u;
}

// Refers to the live list: removing a collider can append to it, and TakeEvents empties it.
const std::vector<ContactEvent>& PhysicsWorld::events() const {
  return impl_->events;
}

// Swapping leaves the world's list empty, so each event is handed out once.
std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
  std::vector<ContactEvent> out;
  out.swap(impl_->events);
  return out;
}

BodyId PhysicsWorld::CreateBody(const BodySettings& settings) {
  auto rec = std::make_unique<BodyRecord>();
  rec->settings = impl_->Sanitized(settings);
  if (!Finite(settings.position)) {
    impl_->Report(settings.userData, kProblemPose, "position is not a number; body disabled");
    // The caller still gets a valid id, but AddToWorld leaves the body out. The zero position
    // merely keeps invalid numbers out of Bullet.
    rec->usable = false;
    rec->settings.position = glm::vec3(0.0f);
  }
  btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, &EmptyShape());
  rec->solid = std::make_unique<btRigidBody>(ci);
  btTransform t = ToBt(rec->settings.position, rec->settings.rotation);
  rec->solid->setWorldTransform(t);
  rec->solid->setInterpolationWorldTransform(t);
  rec->lastGood = t;
  BodyRecord* raw = rec.get();
  BodyId id = impl_->bodies.Insert<BodyId>(std::move(rec));
  // The slot number is known only after Insert and must be set before RebuildBody adds the object,
  // since the pair filter then looks up its record.
  raw->solid->setUserIndex(static_cast<int>(id.index));
  raw->solid->setUserIndex2(static_cast<int>(ObjectRole::Solid));
  impl_->RebuildBody(*raw);
  return id;
}

// Cars go first because they refer to the chassis. All pairs end while every collider record is
// still readable, and the body leaves the world before the shapes its compounds point to are
// freed.
void PhysicsWorld::DestroyBody(BodyId body) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  for (std::uint32_t i = 0; i < impl_->vehicles.size(); ++i) {
    RaycastCar* car = impl_->vehicles.At(i);
    if (car && car->chassis() == body) impl_->vehicles.Erase(i);
  }
  std::vector<std::uint32_t> list = b->colliders;
  for (std::uint32_t ci : list) impl_->EndPairsOf(ci);
  impl_->RemoveFromWorld(*b);
  for (std::uint32_t ci : list) impl_->colliders.Erase(ci);
  impl_->bodies.Erase(body.index);
}

bool PhysicsWorld::IsValid(BodyId body) const {
  return impl_->Body(body) != nullptr;
}

void PhysicsWorld::SetBodyType(BodyId body, BodyType type) {
  BodyRecord* b = impl_->Body(body);
  if (!b || b->settings.type == type) return;
  b->settings.type = type;
  // A pending target belongs to kinematic motion and would otherwise still be reported by
  // bodyPose.
  b->hasKinematicTarget = false;
  impl_->RebuildBody(*b);
}

BodyType PhysicsWorld::bodyType(BodyId body) const {
  const BodyRecord* b = impl_->Body(body);
  return b ? b->settings.type : BodyType::Static;
}

void PhysicsWorld::SetBodyLayer(BodyId body, int layer) {
  BodyRecord* b = impl_->Body(body);
  if (!b || layer == b->settings.layer) return;
  // Unlike at creation, a bad layer leaves the present one in place instead of falling back to 0.
  if (layer < 0 || layer >= kPhysicsLayerCount) {
    impl_->Report(b->settings.userData, kProblemLayer, "layer " + std::to_string(layer) + " is out of range");
    return;
  }
  b->settings.layer = layer;
  // The layer is read when pairs are formed, so existing pairs have to be dropped and formed
  // again.
  impl_->RebuildBody(*b);
}

// Teleports the body and keeps its velocity. The interpolation pose is set too, so Bullet does not
// blend from the old place, and any waiting kinematic target is cancelled.
void PhysicsWorld::SetBodyPose(BodyId body, const Pose& pose) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  if (!Finite(pose.position) || !Finite(pose.rotation)) {
    impl_->Report(b->settings.userData, kProblemPose,
                  "moved to a position that is not a number; move ignored");
    return;
  }
  btTransform t = ToBt(pose.position, glm::normalize(pose.rotation));
  b->solid->setWorldTransform(t);
  b->solid->setInterpolationWorldTransform(t);
  b->lastGood = t;
  b->hasKinematicTarget = false;
  b->settings.position = pose.position;
  b->settings.rotation = pose.rotation;
  if (b->inWorld) {
    // Refreshes the bounds at once, so broadphase lookups before the next step find the body in
    // its new place.
    impl_->world->updateSingleAabb(b->solid.get());
    if (b->settings.type == BodyType::Dynamic) b->solid->activate(true);
  }
  impl_->SyncSensor(*b);
}

// For a kinematic body this only stores a target, and a later call replaces it. Other types are
// teleported at once.
void PhysicsWorld::MoveKinematic(BodyId body, const Pose& pose) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  if (b->settings.type != BodyType::Kinematic) {
    SetBodyPose(body, pose);
    return;
  }
  if (!Finite(pose.position) || !Finite(pose.rotation)) {
    impl_->Report(b->settings.userData, kProblemPose,
                  "moved to a position that is not a number; move ignored");
    return;
  }
  b->kinematicTarget = ToBt(pose.position, glm::normalize(pose.rotation));
  b->hasKinematicTarget = true;
}

Pose PhysicsWorld::bodyPose(BodyId body) const {
  const BodyRecord* b = impl_->Body(body);
  if (!b) return {};
  // A waiting target counts as the pose, so reading back right after MoveKinematic returns what
  // was asked for.
  const btTransform& t = b->hasKinematicTarget ? b->kinematicTarget : b->solid->getWorldTransform();
  return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  BodySettings s = b->settings;
  s.mass = mass;
  // Checks the value through a copy of the settings, so the same rules and reports apply as at
  // creation: a mass of -5 is stored as 1.
  b->settings.mass = impl_->Sanitized(s).mass;
  impl_->ApplyMassProps(*b);
}

float PhysicsWorld::mass(BodyId body) const {
  const BodyRecord* b = impl_->Body(body);
  return b ? b->settings.mass : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId body, float drag) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  BodySettings s = b->settings;
  s.drag = drag;
  b->settings.drag = impl_->Sanitized(s).drag;
}

void PhysicsWorld::SetAngularDrag(BodyId body, float angularDrag) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  BodySettings s = b->settings;
  s.angularDrag = angularDrag;
  b->settings.angularDrag = impl_->Sanitized(s).angularDrag;
}

void PhysicsWorld::SetUseGravity(BodyId body, bool useGravity) {
  BodyRecord* b = impl_->Body(body);
  if (!b || b->settings.useGravity == useGravity) return;
  b->settings.useGravity = useGravity;
  impl_->ApplyMassProps(*b);
  // A sleeping body would otherwise hang in the air after gravity is switched on.
  b->solid->activate(true);
}

void PhysicsWorld::SetConstraints(BodyId body, std::uint8_t freezeFlags) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return;
  // Replaces the whole set of frozen axes; 0 frees them all.
  b->settings.constraints = freezeFlags;
  impl_->ApplyMassProps(*b);
}

void PhysicsWorld::SetLinearVelocity(BodyId body, glm::vec3 velocity) {
  BodyRecord* b = impl_->Body(body);
  if (!b || b->settings.type != BodyType::Dynamic) return;
  if (!Finite(velocity)) {
    impl_->Report(b->settings.userData, kProblemVelocity, "velocity is not a number; ignored");
    return;
  }
  // Frozen axes drop out: with Y frozen, (3, 5, 0) becomes (3, 0, 0).
  b->solid->setLinearVelocity(ToBt(velocity) * b->solid->getLinearFactor());
  // Setting zero does not wake a sleeping body, so stopping it repeatedly costs nothing.
  if (glm::length(velocity) > 0.0f) b->solid->activate(true);
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId body) const {
  const BodyRecord* b = impl_->Body(body);
  return b ? ToGlm(b->solid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId body, glm::vec3 velocity) {
  BodyRecord* b = impl_->Body(body);
  if (!b || b->settings.type != BodyType::Dynamic) return;
  if (!Finite(velocity)) {
    impl_->Report(b->settings.userData, kProblemVelocity, "angular velocity is not a number; ignored");
    return;
  }
  b->solid->setAngularVelocity(ToBt(velocity) * b->solid->getAngularFactor());
  if (glm::length(velocity) > 0.0f) b->solid->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId body) const {
  const BodyRecord* b = impl_->Body(body);
  return b ? ToGlm(b->solid->getAngularVelocity()) : glm::vec3(0.0f);
}

namespace {

// Shared gate for all forces and torques. It also wakes the body, because Bullet does not move a
// sleeping one however hard it is pushed.
bool Pushable(PhysicsWorld::Impl& impl, BodyRecord* b, glm::vec3 v) {
  if (!b || b->settings.type != BodyType::Dynamic || !b->inWorld) return false;
  if (!Finite(v)) {
    impl.Report(b->settings.userData, kProblemForce, "force is not a number; ignored");
    return false;
  }
  b->solid->activate(true);
  return true;
}

}  // namespace

// Bullet knows only force and impulse and divides both by mass. The two mass-independent modes
// multiply by mass first to cancel that: a velocity change of 2 on mass 4 is an impulse of 8, and
// 8 / 4 gives 2 again.
void PhysicsWorld::AddForce(BodyId body, glm::vec3 force, ForceMode mode) {
  BodyRecord* b = impl_->Body(body);
  if (!Pushable(*impl_, b, force)) return;
  btRigidBody& rb = *b->solid;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(f * b->settings.mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.applyCentralImpulse(f * b->settings.mass);
      break;
  }
}

void PhysicsWorld::AddRelativeForce(BodyId body, glm::vec3 force, ForceMode mode) {
  const BodyRecord* b = impl_->Body(body);
  if (!b) return;
  // Turns the vector from the body's axes to world axes. An invalid force stays invalid through
  // this and is caught in AddForce.
  AddForce(body, ToGlm(b->solid->getWorldTransform().getBasis() * ToBt(force)), mode);
}

void PhysicsWorld::AddTorque(BodyId body, glm::vec3 torque, ForceMode mode) {
  BodyRecord* b = impl_->Body(body);
  if (!Pushable(*impl_, b, torque)) return;
  btRigidBody& rb = *b->solid;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    // Mass-independent modes change the spin directly; frozen axes stay frozen.
    case ForceMode::Acceleration:
      // Spin is changed at once by one step's worth: 10 with a lastDt of 0.02 adds 0.2.
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor() * impl_->lastDt);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
  }
}

void PhysicsWorld::AddRelativeTorque(BodyId body, glm::vec3 torque, ForceMode mode) {
  const BodyRecord* b = impl_->Body(body);
  if (!b) return;
  AddTorque(body, ToGlm(b->solid->getWorldTransform().getBasis() * ToBt(torque)), mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId body, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  BodyRecord* b = impl_->Body(body);
  if (!Pushable(*impl_, b, force) || !Finite(worldPoint)) return;
  btRigidBody& rb = *b->solid;
  // Bullet expects the lever arm from the centre of mass, not a world point.
  const btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  // Cancels the mass for the straight motion only; the resulting spin still depends on the body's
  // inertia.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= b->settings.mass;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb.applyForce(f, rel);
  else
    rb.applyImpulse(f, rel);
}

bool PhysicsWorld::IsSleeping(BodyId body) const {
  const BodyRecord* b = impl_->Body(body);
  return b && b->settings.type == BodyType::Dynamic && b->solid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::Sleep(BodyId body) {
  BodyRecord* b = impl_->Body(body);
  if (!b || b->settings.type != BodyType::Dynamic || b->isCharacter) return;
  // Bullet would ignore the sleep request in this state, so leave before the velocities are
  // cleared.
  if (b->solid->getActivationState() == DISABLE_DEACTIVATION) return;
  // Cleared so that the body does not resume its old motion when it wakes.
  b->solid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  b->solid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  b->solid->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId body) {
  BodyRecord* b = impl_->Body(body);
  if (b && b->settings.type == BodyType::Dynamic) b->solid->activate(true);
}

// Copies the geometry into the record, because Bullet reads it through raw pointers for as long as
// the shape lives. One invalid vertex refuses the whole mesh, while a bad index costs only its
// triangle.
CollisionMeshId PhysicsWorld::CreateMesh(const std::vector<glm::vec3>& vertices,
                                         const std::vector<std::uint32_t>& indices) {
  auto m = std::make_unique<MeshRecord>();
  for (const glm::vec3& v : vertices) {
    if (!Finite(v)) {
      impl_->Report(0, kProblemMesh, "mesh vertex is not a number; mesh refused");
      return {};
    }
    m->vertices.push_back(ToBt(v));
  }
  // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
        indices[i + 2] >= vertices.size()) {
      impl_->Report(0, kProblemMesh, "mesh index out of range; triangle skipped");
      continue;
    }
    m->indices.push_back(static_cast<int>(indices[i]));
    m->indices.push_back(static_cast<int>(indices[i + 1]));
    m->indices.push_back(static_cast<int>(indices[i + 2]));
  }
  if (m->indices.empty()) return {};
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(m->indices.size() / 3);
  // These pointers lead into the record's vectors, which must not grow from here on. Moving the
  // unique_ptr on Insert leaves the vectors where they are.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(m->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
  // btVector3 carries a fourth, unused component, so the stride is its full size rather than three
  // floats.
  part.m_vertexStride = sizeof(btVector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  m->array = std::make_unique<btTriangleIndexVertexArray>();
  m->array->addIndexedMesh(part, PHY_INTEGER);
  m->shape = std::make_unique<btBvhTriangleMeshShape>(m->array.get(), true);
  return impl_->meshes.Insert<CollisionMeshId>(std::move(m));
}

void PhysicsWorld::DestroyMesh(CollisionMeshId mesh) {
  if (!impl_->meshes.Get(mesh)) return;
  // Colliders still using the mesh lose their shape first, so no Bullet shape outlives its data.
  for (std::uint32_t i = 0; i < impl_->colliders.size(); ++i) {
    ColliderRecord* c = impl_->colliders.At(i);
    if (c && c->settings.kind == ShapeKind::Mesh && c->settings.mesh == mesh) {
      impl_->EndPairsOf(i);
      // Makes RebuildBody leave the collider out, after which its shape can be freed, and finally
      // the mesh. The collider's id stays valid, so UpdateCollider can give it another mesh.
      c->usable = false;
      if (BodyRecord* b = impl_->Body(c->body)) impl_->RebuildBody(*b);
      c->shape.reset();
    }
  }
  impl_->meshes.Erase(mesh.index);
}

// An unusable collider still gets a record and an id, just no shape, so UpdateCollider can repair
// it later.
ColliderId PhysicsWorld::AddCollider(BodyId body, const ColliderSettings& settings) {
  BodyRecord* b = impl_->Body(body);
  if (!b) return {};
  auto c = std::make_unique<ColliderRecord>();
  c->body = body;
  c->settings = impl_->Sanitized(settings, &c->usable);
  if (c->usable) c->shape = impl_->BuildShape(c->settings);
  ColliderId id = impl_->colliders.Insert<ColliderId>(std::move(c));
  b->colliders.push_back(id.index);
  impl_->RebuildBody(*b);
  return id;
}

void PhysicsWorld::UpdateCollider(ColliderId collider, const ColliderSettings& settings) {
  ColliderRecord* c = impl_->Collider(collider);
  if (!c) return;
  BodyRecord* b = impl_->Body(c->body);
  bool usable = true;
  ColliderSettings s = impl_->Sanitized(settings, &usable);
  // A collider that turns into a trigger or back changes the kind of its pairs: end the old ones.
  if (!usable || s.isTrigger != c->settings.isTrigger) impl_->EndPairsOf(collider.index);
  std::unique_ptr<btCollisionShape> shape = usable ? impl_->BuildShape(s) : nullptr;
  c->settings = s;
  c->usable = usable;
  // The body's current compound still points at the old shape until RebuildBody replaces it, so
  // the shape is held here until the function returns.
  std::unique_ptr<btCollisionShape> old = std::move(c->shape);
  c->shape = std::move(shape);
  if (b) impl_->RebuildBody(*b);
}

void PhysicsWorld::SetColliderEnabled(ColliderId collider, bool enabled) {
  ColliderRecord* c = impl_->Collider(collider);
  if (!c || c->enabled == enabled) return;
  // Ended here because RebuildBody sends no exit events. Settings and shape are kept, so enabling
  // again needs only a rebuild.
  if (!enabled) impl_->EndPairsOf(collider.index);
  c->enabled = enabled;
  if (BodyRecord* b = impl_->Body(c->body)) impl_->RebuildBody(*b);
}

void PhysicsWorld::RemoveCollider(ColliderId collider) {
  if (!impl_->Collider(collider)) return;
  // The body survives the loss of its last collider and falls back to the empty shape.
  impl_->RemoveColliderRecord(collider.index, true);
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
  return impl_->Collider(collider) != nullptr;
}

BodyId PhysicsWorld::bodyOf(ColliderId collider) const {
  const ColliderRecord* c = impl_->Collider(collider);
  return c ? c->body : BodyId{};
}

}  // namespace fc
