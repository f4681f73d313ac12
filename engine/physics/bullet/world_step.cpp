// Stepping, contact bookkeeping and ray queries of PhysicsWorld.

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/character_mover.hpp"
#include "engine/physics/bullet/raycast_car.hpp"
#include "engine/physics/bullet/world_impl.hpp"

namespace fc {

using bt::Finite;
using bt::ToBt;
using bt::ToGlm;

namespace {

// Puts the slot index in the high half and the generation in the low half, so index 2 with
// generation 1 gives 0x0000000200000001. Erasing a slot changes its generation, so a collider that
// reuses the slot gets a different key.
std::uint64_t Pack(ColliderId c) {
  return (static_cast<std::uint64_t>(c.index) << 32) | c.generation;
}

// Velocity of a body's material at a world point, from the velocities it had before the step, so an
// impact reports the speed of approach rather than what is left after the solver stopped it.
glm::vec3 PointVelocity(const BodyRecord& b, glm::vec3 point) {
  if (b.settings.type == BodyType::Static) return glm::vec3(0.0f);
  glm::vec3 com = ToGlm(b.solid->getCenterOfMassPosition());
  // Step saves preLinear and preAngular for dynamic bodies only, so a kinematic body's velocity is
  // read from the rigid body itself.
  if (b.settings.type == BodyType::Kinematic) {
    return ToGlm(b.solid->getLinearVelocity()) +
           glm::cross(ToGlm(b.solid->getAngularVelocity()), point - com);
  }
  return b.preLinear + glm::cross(b.preAngular, point - com);
}

}  // namespace

// A non-finite or non-positive dt returns before anything changes, so waiting kinematic targets
// stay pending. Otherwise body preparation, car forces, simulation, pose read-back and contact
// gathering run in that order, each using what the one before left behind.
void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!Finite(dt) || dt <= 0.0f) return;
  w.lastDt = dt;
  for (std::uint32_t i = 0; i < w.bodies.size(); ++i) {
    BodyRecord* b = w.bodies.At(i);
    if (!b || !b->inWorld) continue;
    btRigidBody& rb = *b->solid;
    if (b->settings.type == BodyType::Dynamic) {
      // Drag as a per-step division keeps any drag value stable, however large.
      if (b->settings.drag > 0.0f)
        rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + b->settings.drag * dt));
      // For positive drag the divisor stays above 1: at dt 0.02 a drag of 50 halves the spin and
      // 1000 divides it by 21, where a factor of 1 - drag * dt would be -19 and reverse it.
      if (b->settings.angularDrag > 0.0f)
        rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + b->settings.angularDrag * dt));
      // Taken after drag but before the cars and the solver act; PointVelocity reads these when
      // contacts are gathered.
      b->preLinear = ToGlm(rb.getLinearVelocity());
      b->preAngular = ToGlm(rb.getAngularVelocity());
      b->lastGood = rb.getWorldTransform();
    } else if (b->settings.type == BodyType::Kinematic && b->hasKinematicTarget) {
      // Bullet derives the kinematic velocity from the old and new transform during the step.
      rb.setWorldTransform(b->kinematicTarget);
      // The settings are updated here because the loop after the simulation copies poses back for
      // dynamic bodies only.
      b->settings.position = ToGlm(b->kinematicTarget.getOrigin());
      b->settings.rotation = ToGlm(b->kinematicTarget.getRotation());
      b->hasKinematicTarget = false;
    }
  }
  for (std::uint32_t i = 0; i < w.vehicles.size(); ++i)
    if (RaycastCar* car = w.vehicles.At(i)) car->BeforeStep(dt);

  // Zero substeps makes Bullet advance by the whole dt in one step, with no leftover time carried
  // into the next call.
  w.world->stepSimulation(dt, 0, dt);

  for (std::uint32_t i = 0; i < w.bodies.size(); ++i) {
    BodyRecord* b = w.bodies.At(i);
    if (!b || !b->inWorld) continue;
    btRigidBody& rb = *b->solid;
    if (b->settings.type == BodyType::Dynamic) {
      const btTransform& t = rb.getWorldTransform();
      if (!Finite(t.getOrigin()) || !Finite(rb.getLinearVelocity()) || !Finite(rb.getAngularVelocity())) {
        w.Report(b->settings.userData, kProblemExploded,
                 "simulation produced an invalid pose; body reset and stopped");
        rb.setWorldTransform(b->lastGood);
        // Bullet keeps this transform apart from the world transform, so both must go back to the
        // pose saved before the step.
        rb.setInterpolationWorldTransform(b->lastGood);
        rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Refreshes the broadphase box for the restored pose, so ray queries made before the next
        // step find the body there.
        w.world->updateSingleAabb(&rb);
      }
      b->settings.position = ToGlm(rb.getWorldTransform().getOrigin());
      b->settings.rotation = ToGlm(rb.getWorldTransform().getRotation());
    }
    if (b->sensorInWorld) w.SyncSensor(*b);
  }
  w.GatherContacts();
}

// Compares this step's manifolds with the remembered pairs. Every pair touched now receives the
// new stamp; a pair left with an older stamp has ended, and a newly inserted one has begun. Pairs
// that merely continue are updated without an event, and end events are queued before begin
// events.
void PhysicsWorld::Impl::GatherContacts() {
  ++stepStamp;
  std::vector<PairKey> fresh;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const BodyRecord* b0 = BodyOf(o0);
    const BodyRecord* b1 = BodyOf(o1);
    // A user index of -1 turns into 4294967295 when cast, which lies past the slot table, so such
    // an object yields null and is skipped.
    if (!b0 || !b1) continue;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Resolved per contact point, because one manifold can join bodies whose compound children
      // are different colliders.
      ColliderId c0 = ColliderFor(o0, pt.m_index0);
      ColliderId c1 = ColliderFor(o1, pt.m_index1);
      const ColliderRecord* r0 = Collider(c0);
      const ColliderRecord* r1 = Collider(c1);
      if (!r0 || !r1) continue;
      const bool trigger = r0->settings.isTrigger || r1->settings.isTrigger;
      // Triggers need a moving side; collisions are reported only where a simulated body takes part.
      if (trigger) {
        if (b0->settings.type == BodyType::Static && b1->settings.type == BodyType::Static) continue;
        // A trigger reports overlap, not the near miss that Bullet keeps inside its contact margin.
        if (pt.getDistance() > 0.0f) continue;
      } else if (b0->settings.type != BodyType::Dynamic && b1->settings.type != BodyType::Dynamic) {
        continue;
      }
      // Orders the pair by packed value, so it keeps one key whichever body Bullet lists first.
      // With c0 in slot 5 and c1 in slot 2, swap is true and c1 becomes a.
      const bool swap = Pack(c1) < Pack(c0);
      PairKey key{swap ? Pack(c1) : Pack(c0), swap ? Pack(c0) : Pack(c1)};
      auto [it, inserted] = pairs.try_emplace(key);
      PairState& p = it->second;
      if (inserted) {
        p.a = swap ? c1 : c0;
        p.b = swap ? c0 : c1;
        p.trigger = trigger;
        fresh.push_back(key);
      }
      glm::vec3 point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 to body 0; ours from b to a.
      glm::vec3 normal = ToGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      glm::vec3 rel = PointVelocity(*b0, point) - PointVelocity(*b1, point);
      // Keeps the value as the velocity of a relative to b, matching the normal: if a falls at 5
      // onto a resting b, rel is (0, -5, 0) and the normal (0, 1, 0).
      if (swap) rel = -rel;
      // The first contact of a pair in this pass drops the previous step's points and sets normal
      // and velocity; later contacts add only their point.
      if (p.stamp != stepStamp) {
        p.stamp = stepStamp;
        p.points.clear();
        p.normal = normal;
        p.relativeVelocity = rel;
      }
      p.points.push_back(point);
    }
  }
  for (auto it = pairs.begin(); it != pairs.end();) {
    PairState& p = it->second;
    if (p.stamp == stepStamp) {
      ++it;
      continue;
    }
    ContactEvent e;
    e.kind = p.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionEnd;
    e.a = p.a;
    e.b = p.b;
    // The collider may be gone by the time its pair ends, in which case the event carries 0 as
    // user data.
    e.userA = Collider(p.a) ? Collider(p.a)->settings.userData : 0;
    e.userB = Collider(p.b) ? Collider(p.b)->settings.userData : 0;
    e.normal = p.normal;
    e.relativeVelocity = p.relativeVelocity;
    events.push_back(std::move(e));
    it = pairs.erase(it);
  }
  // Begin events wait until all manifolds are read, so they hold every point of the pair. The
  // lookup cannot miss, since fresh pairs carry the current stamp and survived the sweep above.
  for (const PairKey& key : fresh) {
    const PairState& p = pairs.at(key);
    ContactEvent e;
    e.kind = p.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionBegin;
    e.a = p.a;
    e.b = p.b;
    e.userA = Collider(p.a)->settings.userData;
    e.userB = Collider(p.b)->settings.userData;
    e.points = p.points;
    e.normal = p.normal;
    e.relativeVelocity = p.relativeVelocity;
    events.push_back(std::move(e));
  }
}

namespace {

// Collects hits that pass the layer mask and the trigger rule, per collider rather than per object.
struct FilteredRayCallback : btCollisionWorld::RayResultCallback {
  FilteredRayCallback(const PhysicsWorld::Impl& w, btVector3 from, btVector3 to, std::uint32_t mask,
                      bool triggers, std::vector<RayHit>* all)
      : world(w), from(from), to(to), mask(mask), triggers(triggers), all(all) {}

  // One object can hold colliders on several layers, so filtering waits until addSingleResult
  // knows which collider was hit.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderId id = world.ColliderFor(r.m_collisionObject, child);
    const ColliderRecord* c = world.Collider(id);
    // A mask of 5 accepts layers 0 and 2. Returning the unchanged fraction for a rejected hit lets
    // the ray continue to colliders behind it.
    if (!c || !((mask >> c->settings.layer) & 1u) || (c->settings.isTrigger && !triggers))
      return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RayHit hit;
    hit.collider = id;
    hit.body = c->body;
    hit.userData = c->settings.userData;
    hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
    hit.normal = ToGlm(normal.safeNormalize());
    hit.distance = r.m_hitFraction * (to - from).length();
    hit.isTrigger = c->settings.isTrigger;
    if (all) {
      all->push_back(hit);
      // The fraction stays at its initial 1, so the ray is not shortened and farther hits are
      // still delivered.
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      best = hit;
      m_closestHitFraction = r.m_hitFraction;
      // hasHit() tests this pointer, so Raycast would return nothing if it were not set.
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }

  const PhysicsWorld::Impl& world;
  btVector3 from, to;
  std::uint32_t mask;
  bool triggers;
  std::vector<RayHit>* all;
  RayHit best;
};

// Normalises direction in place so that maxDistance is a true length: (0, 0, 4) becomes (0, 0, 1),
// and with maxDistance 10 the ray ends 10 units away. Near-zero directions are refused before the
// division.
bool RayArgsValid(glm::vec3 origin, glm::vec3& direction, float maxDistance) {
  if (!Finite(origin) || !Finite(direction) || !Finite(maxDistance) || maxDistance <= 0.0f) return false;
  float len = glm::length(direction);
  if (len < 1e-8f) return false;
  direction /= len;
  return true;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
  if (!RayArgsValid(origin, direction, maxDistance)) return std::nullopt;
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  FilteredRayCallback cb(*impl_, from, to, layerMask, hitTriggers, nullptr);
  impl_->world->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return cb.best;
}

std::vector<RayHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             std::uint32_t layerMask, bool hitTriggers) const {
  std::vector<RayHit> hits;
  if (!RayArgsValid(origin, direction, maxDistance)) return hits;
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  FilteredRayCallback cb(*impl_, from, to, layerMask, hitTriggers, &hits);
  impl_->world->rayTest(from, to, cb);
  std::sort(hits.begin(), hits.end(),
            [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  // A mesh reports each triangle it crosses; keep one hit per collider, the nearest.
  std::vector<RayHit> unique;
  // Relies on the sort above: hits on A at 3, B at 5 and A at 7 leave A at 3 and B at 5, still
  // nearest first.
  for (const RayHit& h : hits) {
    if (std::none_of(unique.begin(), unique.end(), [&](const RayHit& u) { return u.collider == h.collider; }))
      unique.push_back(h);
  }
  return unique;
}

}  // namespace fc
