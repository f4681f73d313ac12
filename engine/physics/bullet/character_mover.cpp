/*
 * Walks upright capsules through the Bullet world with convex sweeps and implements the character
 * calls of PhysicsWorld. A move pushes the capsule out of overlaps, rises by the step height,
 * slides sideways, comes down again and then writes the result to a kinematic body. Positions
 * inside the mover are capsule centres, while the body sits at that centre minus settings.center,
 * so each crossing between the two must add or subtract the offset. The grounded flag carries over
 * from one move to the next and decides whether stepping up and snapping down apply.
 */
#include "engine/physics/bullet/character_mover.hpp"

#include <algorithm>
#include <cmath>

namespace fc {

using bt::Finite;
using bt::ToBt;
using bt::ToGlm;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The one filter for sweeps and overlap tests: it drops the character itself, objects without
// contact response, objects with no body record and layers that the matrix row of this character's
// layer leaves out. The layer must be a valid index, which SanitizedCharacter ensures.
bool BlocksCharacter(const PhysicsWorld::Impl& w, const btCollisionObject* self, int layer,
                     const btCollisionObject* o) {
  if (o == self || !o->hasContactResponse()) return false;
  const BodyRecord* b = w.BodyOf(o);
  return b && ((w.layerMatrix[static_cast<std::size_t>(layer)] >> b->settings.layer) & 1u);
}

// Keeps the nearest hit that really opposes the motion. The two ends must differ, since dir is
// normalized from them; Sweep returns early for shorter moves.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsWorld::Impl& w, const btCollisionObject* self, int layer, btVector3 from,
                btVector3 to)
      : ClosestConvexResultCallback(from, to),
        world(w),
        self(self),
        layer(layer),
        dir((to - from).normalized()) {}

  // Replaces Bullet's own group and mask test, so only the layer matrix decides.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(world, self, layer, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Returning without calling the base class leaves the closest hit as it was, which drops this
    // one.
    if (!BlocksCharacter(world, self, layer, r.m_hitCollisionObject)) return 1.0f;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces the capsule already touches but moves away from or along must not stop it.
    if (n.dot(dir) > -1e-3f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const PhysicsWorld::Impl& world;
  const btCollisionObject* self;
  int layer;
  btVector3 dir;
};

// Finds the deepest single contact of the capsule and the push that would undo it. Shallower
// contacts are left for the next round of Depenetrate.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const PhysicsWorld::Impl& w, const btCollisionObject* self, int layer)
      : world(w), self(self), layer(layer) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(world, self, layer, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const bool selfIsA = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    if (!BlocksCharacter(world, self, layer, other)) return 0.0f;
    // Bullet reports overlap as a negative distance, so -0.02 becomes a depth of 0.02; separated
    // pairs come out negative and fail the next test.
    const float depth = -cp.getDistance();
    if (depth <= deepest) return 0.0f;
    deepest = depth;
    // The normal points from B to A; push the capsule away from the other shape.
    glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
    push = (selfIsA ? n : -n) * depth;
    return 0.0f;
  }

  const PhysicsWorld::Impl& world;
  const btCollisionObject* self;
  int layer;
  float deepest = 1e-4f;
  glm::vec3 push{0.0f};
};

}  // namespace

CharacterMover::SweepHit CharacterMover::Sweep(const CharacterRecord& c, glm::vec3 from,
                                               glm::vec3 delta) const {
  SweepHit out;
  const float len = glm::length(delta);
  if (len < 1e-6f) return out;
  const BodyRecord* b = world_.Body(c.body);
  btTransform start(btQuaternion::getIdentity(), ToBt(from));
  btTransform end(btQuaternion::getIdentity(), ToBt(from + delta));
  SweepCallback cb(world_, b->solid.get(), c.settings.layer, start.getOrigin(), end.getOrigin());
  world_.world->convexSweepTest(c.sweepShape.get(), start, end, cb, 0.0f);
  if (!cb.hasHit()) return out;
  out.hit = true;
  // The hit fraction runs from 0 to 1 over the sweep, so 0.25 of a 2 unit move is 0.5 units.
  out.distance = cb.m_closestHitFraction * len;
  out.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  return out;
}

// Pushes out of the deepest contact up to four times, because leaving one shape can press the
// capsule into another. It moves the real body to test each try but does not write the last push
// back, so the caller must place the body at the returned centre, as Move does at its end.
glm::vec3 CharacterMover::Depenetrate(const CharacterRecord& c, glm::vec3 center) {
  BodyRecord* b = world_.Body(c.body);
  if (!b || !b->inWorld) return center;
  for (int i = 0; i < 4; ++i) {
    b->solid->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center - c.settings.center)));
    PenetrationCallback cb(world_, b->solid.get(), c.settings.layer);
    world_.world->contactTest(b->solid.get(), cb);
    if (glm::length(cb.push) < 1e-4f) break;
    // The extra one percent goes slightly past the surface, so rounding does not leave the capsule
    // still touching.
    center += cb.push * 1.01f;
  }
  return center;
}

// Moves by d in three passes: up, sideways, down. Each sweep stops a skin width short of what it
// hits, which keeps the next sweep from starting in contact. A body that is not in the world
// yields the default result and nothing moves.
CharacterMoveResult CharacterMover::Move(CharacterRecord& c, glm::vec3 d) {
  CharacterMoveResult res;
  BodyRecord* b = world_.Body(c.body);
  if (!b || !b->inWorld) return res;
  if (!Finite(d)) {
    world_.Report(c.settings.userData, kProblemVelocity, "character move is not a number; ignored");
    // The capsule stays put, so its last ground state still holds.
    res.grounded = c.grounded;
    return res;
  }
  const float skin = c.settings.skinWidth;
  // Normals are compared by their height: with a limit of 45 degrees this is about 0.707, so flat
  // ground (1) passes and a 60 degree slope (0.5) does not.
  const float cosSlope = std::cos(glm::radians(c.settings.slopeLimit));
  glm::vec3 pos = ToGlm(b->solid->getWorldTransform().getOrigin()) + c.settings.center;
  pos = Depenetrate(c, pos);

  const glm::vec3 horiz(d.x, 0.0f, d.z);
  const float vert = d.y;
  const bool walking = glm::length(horiz) > 1e-6f;

  // Rise by the step height first, so the sideways sweep passes over anything a step can climb.
  const float step = c.grounded && walking ? c.settings.stepOffset : 0.0f;
  const float rise = step + std::max(vert, 0.0f);
  float raised = 0.0f;
  if (rise > 0.0f) {
    SweepHit h = Sweep(c, pos, kUp * rise);
    const float travel = h.hit ? std::max(0.0f, h.distance - skin) : rise;
    if (h.hit && vert > 0.0f) res.above = true;
    pos += kUp * travel;
    // Only the step part is taken back later, not the jump. With a step of 0.3 and an upward move
    // of 0.1 in free space, travel is 0.4 and raised 0.3, which leaves a net rise of 0.1.
    raised = std::min(travel, step);
  }

  // Slide along what is in the way; walls only steer sideways so they are never climbed.
  glm::vec3 remaining = horiz;
  // Each round spends part of the move and turns the rest along the surface; the limit of four
  // bounds the work in tight corners.
  for (int i = 0; i < 4; ++i) {
    const float len = glm::length(remaining);
    if (len < 1e-6f) break;
    SweepHit h = Sweep(c, pos, remaining);
    if (!h.hit) {
      pos += remaining;
      break;
    }
    const glm::vec3 dir = remaining / len;
    const float travel = std::clamp(h.distance - skin, 0.0f, len);
    pos += dir * travel;
    glm::vec3 n = h.normal;
    // Walkable slopes keep their full normal, so the rest of the move may climb them.
    if (n.y < cosSlope) {
      res.sides = true;
      n.y = 0.0f;
      // A normal pointing almost straight up or down has no sideways part left to slide along.
      if (glm::length(n) < 1e-4f) break;
      n = glm::normalize(n);
    }
    const glm::vec3 left = dir * (len - travel);
    // Removing the part along the normal keeps only motion along the surface: (1, 0, 1) against a
    // wall with normal (-1, 0, 0) leaves (0, 0, 1).
    remaining = left - n * glm::dot(left, n);
    // In a corner the slide can turn back against the wanted direction; stopping there avoids
    // jitter between two walls.
    if (glm::dot(remaining, horiz) <= 0.0f) break;
  }

  // Come down by what was raised plus any fall; a character on the ground also snaps down slopes and
  // steps within its step height so that walking downhill does not turn into a series of short falls.
  const float needed = raised + std::max(-vert, 0.0f);
  const float snap = c.grounded && vert <= 0.0f ? c.settings.stepOffset : 2.0f * skin;
  SweepHit h = Sweep(c, pos, -kUp * (needed + snap));
  bool grounded = false;
  if (h.hit) {
    const float travel = std::max(0.0f, h.distance - skin);
    const bool walkable = h.normal.y >= cosSlope;
    // A surface beyond the needed distance is used only when walkable, so the snap does not pull
    // the character down onto a steep slope.
    if (travel <= needed || walkable) {
      pos -= kUp * std::min(travel, needed + snap);
      grounded = walkable;
      if (!walkable && travel < needed) {
        // Too steep to stand on: the rest of the fall slides down the slope.
        glm::vec3 rest = -kUp * (needed - travel);
        rest -= h.normal * glm::dot(rest, h.normal);
        SweepHit s = Sweep(c, pos, rest);
        const float rl = glm::length(rest);
        if (rl > 1e-6f) pos += rest / rl * (s.hit ? std::clamp(s.distance - skin, 0.0f, rl) : rl);
      }
    } else {
      // A steep surface within snap range but below the needed drop is not touched, so the capsule
      // comes down just that far and stays airborne.
      pos -= kUp * needed;
    }
  } else {
    pos -= kUp * needed;
  }
  res.grounded = grounded;
  c.grounded = grounded;

  // Only the world transform moves; Bullet turns the difference into the velocity the capsule
  // pushes with in the next step.
  btTransform t(btQuaternion::getIdentity(), ToBt(pos - c.settings.center));
  b->solid->setWorldTransform(t);
  b->settings.position = pos - c.settings.center;
  // Refreshes the broadphase box, so queries made before the next step find the capsule in its new
  // place.
  world_.world->updateSingleAabb(b->solid.get());
  return res;
}

// ---------------------------------------------------------------------------------------------------

namespace {

ColliderSettings CapsuleFor(const CharacterSettings& s) {
  ColliderSettings cs;
  cs.kind = ShapeKind::Capsule;
  cs.radius = s.radius;
  cs.height = s.height;
  cs.center = s.center;
  cs.layer = s.layer;
  cs.userData = s.userData;
  return cs;
}

// Replaces each impossible value with its default and reports them once together, so one bad field
// does not discard the others.
CharacterSettings SanitizedCharacter(PhysicsWorld::Impl& w, const CharacterSettings& in) {
  CharacterSettings s = in;
  const bool finite = Finite(s.radius) && Finite(s.height) && Finite(s.center) && Finite(s.stepOffset) &&
                      Finite(s.slopeLimit) && Finite(s.skinWidth);
  if (!finite || s.radius <= 0.0f || s.height < 0.0f || s.stepOffset < 0.0f || s.skinWidth < 0.0f) {
    w.Report(s.userData, kProblemSize, "character capsule settings are impossible; using safe values");
    CharacterSettings def;
    if (!Finite(s.radius) || s.radius <= 0.0f) s.radius = def.radius;
    if (!Finite(s.height) || s.height < 0.0f) s.height = def.height;
    if (!Finite(s.center)) s.center = def.center;
    if (!Finite(s.stepOffset) || s.stepOffset < 0.0f) s.stepOffset = def.stepOffset;
    if (!Finite(s.slopeLimit)) s.slopeLimit = def.slopeLimit;
    if (!Finite(s.skinWidth) || s.skinWidth < 0.0f) s.skinWidth = def.skinWidth;
  }
  // A capsule cannot be shorter than its two round ends: radius 0.5 and height 0.6 become height
  // 1.
  s.height = std::max(s.height, 2.0f * s.radius);
  s.slopeLimit = std::clamp(s.slopeLimit, 0.0f, 90.0f);
  // The layer indexes the layer matrix in BlocksCharacter, so it must be in range.
  if (s.layer < 0 || s.layer >= kPhysicsLayerCount) s.layer = 0;
  return s;
}

}  // namespace

// A character is a kinematic body with a capsule collider, plus a separate capsule for sweeps. The
// sweep capsule carries no offset, because Move already works with the capsule's centre.
CharacterId PhysicsWorld::CreateCharacter(const CharacterSettings& settings, glm::vec3 position) {
  auto rec = std::make_unique<CharacterRecord>();
  rec->settings = SanitizedCharacter(*impl_, settings);
  BodySettings bs;
  bs.type = BodyType::Kinematic;
  bs.position = position;
  bs.layer = rec->settings.layer;
  bs.userData = rec->settings.userData;
  rec->body = CreateBody(bs);
  impl_->Body(rec->body)->isCharacter = true;
  rec->collider = AddCollider(rec->body, CapsuleFor(rec->settings));
  const CharacterSettings& s = rec->settings;
  // Bullet's capsule height is only the straight part between the round ends: height 1.8 with
  // radius 0.3 gives 1.2.
  rec->sweepShape = std::make_unique<btCapsuleShape>(s.radius, std::max(s.height - 2.0f * s.radius, 0.0f));
  return impl_->characters.Insert<CharacterId>(std::move(rec));
}

void PhysicsWorld::DestroyCharacter(CharacterId character) {
  CharacterRecord* c = impl_->characters.Get(character);
  if (!c) return;
  // The body goes first, because its id is read from the record that is erased next.
  DestroyBody(c->body);
  impl_->characters.Erase(character.index);
}

// The sweep shape and the collider must change together, or the character would move with one size
// and collide with another. The grounded flag is kept.
void PhysicsWorld::UpdateCharacter(CharacterId character, const CharacterSettings& settings) {
  CharacterRecord* c = impl_->characters.Get(character);
  if (!c) return;
  c->settings = SanitizedCharacter(*impl_, settings);
  const CharacterSettings& s = c->settings;
  c->sweepShape = std::make_unique<btCapsuleShape>(s.radius, std::max(s.height - 2.0f * s.radius, 0.0f));
  SetBodyLayer(c->body, s.layer);
  UpdateCollider(c->collider, CapsuleFor(s));
}

CharacterMoveResult PhysicsWorld::MoveCharacter(CharacterId character, glm::vec3 displacement) {
  CharacterRecord* c = impl_->characters.Get(character);
  if (!c) return {};
  return impl_->mover->Move(*c, displacement);
}

void PhysicsWorld::SetCharacterPosition(CharacterId character, glm::vec3 position) {
  CharacterRecord* c = impl_->characters.Get(character);
  if (!c) return;
  SetBodyPose(c->body, {position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  // After a teleport the old ground no longer counts, so the next move neither steps up nor snaps
  // down by the step height.
  c->grounded = false;
}

// Gives the body's position, which differs from the capsule's centre by settings.center; an
// unknown id gives the origin.
glm::vec3 PhysicsWorld::characterPosition(CharacterId character) const {
  const CharacterRecord* c = impl_->characters.Get(character);
  return c ? bodyPose(c->body).position : glm::vec3(0.0f);
}

bool PhysicsWorld::IsGrounded(CharacterId character) const {
  const CharacterRecord* c = impl_->characters.Get(character);
  return c && c->grounded;
}

BodyId PhysicsWorld::characterBody(CharacterId character) const {
  const CharacterRecord* c = impl_->characters.Get(character);
  return c ? c->body : BodyId{};
}

ColliderId PhysicsWorld::characterCollider(CharacterId character) const {
  const CharacterRecord* c = impl_->characters.Get(character);
  return c ? c->collider : ColliderId{};
}

}  // namespace fc
