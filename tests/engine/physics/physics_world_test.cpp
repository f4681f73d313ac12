/*
 * Exercises a PhysicsWorld through its public calls: contact and trigger events, ray queries,
 * force modes, constraints, layers and the handling of bad input. A test builds bodies with the
 * fixture's helpers, steps the world with Simulate, then reads poses and velocities back or counts
 * the gathered events. User ids given at creation are what tie an event or a ray hit to a body, so
 * bodies that must be told apart need different ids. Events pile up over a whole test, which makes
 * the expected counts running totals.
 */
#include <cmath>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/world_fixture.hpp"

namespace fc::test {
namespace {

using Kind = ContactEvent::Kind;

class PhysicsWorldTest : public WorldFixture {};

TEST_F(PhysicsWorldTest, SphereFallsLandsAndSleeps) {
  Ground();
  // The centre starts at 5 with radius 0.5, so the ball has 4.5 m to fall. Half a second covers
  // roughly 1.2 m, which puts it below 4 but still far from touching.
  BodyId ball = Ball({0, 5, 0}, 0.5f, 7);
  Simulate(0.5f);
  EXPECT_LT(world.bodyPose(ball).position.y, 4.0f);
  EXPECT_EQ(Count(Kind::CollisionBegin), 0);
  Simulate(4.0f);
  EXPECT_NEAR(world.bodyPose(ball).position.y, 0.5f, 0.05f);
  EXPECT_EQ(Count(Kind::CollisionBegin, 7), 1);
  // A bounce that left the ground would add an end and a second begin, so these two counts also
  // state that the landing is a single unbroken contact.
  EXPECT_EQ(Count(Kind::CollisionEnd, 7), 0);
  EXPECT_TRUE(world.IsSleeping(ball));
  // The landing reports how fast the ball came down (about sqrt(2 g 4.5)), not the speed after it.
  for (const ContactEvent& e : events) {
    if (e.kind != Kind::CollisionBegin) continue;
    // Speed after the solver has stopped the ball would be near zero, so the 8 m/s floor tells the
    // approach speed (about 9.4) from the resolved one.
    EXPECT_GT(glm::length(e.relativeVelocity), 8.0f);
    ASSERT_FALSE(e.points.empty());
    EXPECT_NEAR(e.points[0].y, 0.0f, 0.1f);
  }
}

TEST_F(PhysicsWorldTest, ParticleThroughTriggerReportsOneEnterAndOneExit) {
  Box(BodyType::Static, {0, 0, 0}, {1, 1, 1}, true, 50);
  // Gravity is off, so the path is a straight line: from x = -3 at 10 m/s for 1 s to about x = 7.
  // At 0.2 m a step the drop spends several steps inside the box, which spans x = -0.5 to 0.5.
  BodyId drop = Ball({-3, 0, 0}, 0.05f, 9, false, 0.01f);
  world.SetLinearVelocity(drop, {10, 0, 0});
  Simulate(1.0f);
  EXPECT_GT(world.bodyPose(drop).position.x, 5.0f);  // a trigger never stops it
  EXPECT_EQ(Count(Kind::TriggerEnter, 9), 1);
  EXPECT_EQ(Count(Kind::TriggerExit, 9), 1);
  EXPECT_EQ(Count(Kind::CollisionBegin), 0);
}

TEST_F(PhysicsWorldTest, ScalingATriggerAtRunTimeChangesWhatItCatches) {
  BodyId fire = Box(BodyType::Static, {0, 0, 0}, {1, 1, 1}, true, 50);
  ColliderId volume = lastCollider;
  ASSERT_EQ(world.bodyOf(volume), fire);
  auto shoot = [&](std::uint64_t user) {
    // The shot flies at z = 1.5 with radius 0.05. A box of size 1 reaches only z = 0.5 and misses
    // it; scaled by 4 it reaches z = 2 and catches it. In 0.6 s the drop covers 12 m, from x = -5
    // to 7, so it has left even the large volume before it is destroyed.
    BodyId drop = Ball({-5, 0, 1.5f}, 0.05f, user, false, 0.01f);
    world.SetLinearVelocity(drop, {20, 0, 0});
    Simulate(0.6f);
    world.DestroyBody(drop);
    // Destroying a body can queue events outside a step, and this picks them up so that a surplus
    // exit would show in the counts.
    Collect();
  };
  shoot(10);
  EXPECT_EQ(Count(Kind::TriggerEnter, 10), 0);
  // UpdateCollider takes a whole settings object, so the trigger flag and the user id are stated
  // again beside the new scale.
  ColliderSettings grown;
  grown.size = {1, 1, 1};
  grown.scale = {4, 4, 4};
  grown.isTrigger = true;
  grown.userData = 50;
  world.UpdateCollider(volume, grown);
  shoot(11);
  EXPECT_EQ(Count(Kind::TriggerEnter, 11), 1);
  EXPECT_EQ(Count(Kind::TriggerExit, 11), 1);
  // Shrinking it back lets the next drop pass by again.
  grown.scale = {1, 1, 1};
  world.UpdateCollider(volume, grown);
  shoot(12);
  EXPECT_EQ(Count(Kind::TriggerEnter, 12), 0);
}

struct RemovalCase {
  const char* name;
  bool trigger;  // inside a trigger, or resting on the ground
  // An int rather than an enum, so the test body and the value table have to agree on these
  // numbers.
  int how;       // 0 disable the collider, 1 destroy the body, 2 remove the collider
};

class RemovalTest : public WorldFixture, public ::testing::WithParamInterface<RemovalCase> {};

// The ball first gets into contact, then loses it by one of three removals instead of by moving
// away. The end event must come from the removal call itself, and later steps must not repeat it.
TEST_P(RemovalTest, RemovalMidContactEndsThePairOnce) {
  const RemovalCase& c = GetParam();
  Ground();
  if (c.trigger) Box(BodyType::Static, {0, 1, 0}, {4, 2, 4}, true, 50);
  // The ball starts 0.1 m above the ground, so one second lets it land and settle. In the trigger
  // cases the volume spans y = 0 to 2 and holds the ball from the start; the ground contact also
  // happens there, but only trigger kinds are counted.
  BodyId body = Ball({0, 0.6f, 0}, 0.5f, 9);
  // Box and Ball both overwrite lastCollider, so it is read right after the ball is built; by then
  // the trigger's id is gone.
  ColliderId collider = lastCollider;
  Simulate(1.0f);
  const Kind begin = c.trigger ? Kind::TriggerEnter : Kind::CollisionBegin;
  const Kind end = c.trigger ? Kind::TriggerExit : Kind::CollisionEnd;
  ASSERT_EQ(Count(begin, 9), 1);
  if (c.how == 0) world.SetColliderEnabled(collider, false);
  if (c.how == 1) world.DestroyBody(body);
  if (c.how == 2) world.RemoveCollider(collider);
  Collect();
  EXPECT_EQ(Count(end, 9), 1) << "ended at once, before any step";
  if (c.how == 0) {
    // The body still exists and has not moved away, so enabling its collider starts a fresh pair:
    // begin goes to 2 while end stays at 1.
    world.SetColliderEnabled(collider, true);
    Simulate(0.1f);
    EXPECT_EQ(Count(begin, 9), 2) << "enabled again, it touches again";
    EXPECT_EQ(Count(end, 9), 1);
    return;
  }
  // Another second of steps would expose a stale pair left in the world, as a second end or a new
  // begin.
  Simulate(1.0f);
  EXPECT_EQ(Count(end, 9), 1);
  EXPECT_EQ(Count(begin, 9), 1);
}

// The name in each case becomes the test's suffix. GoogleTest wants suffixes that are unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Removals, RemovalTest,
                         ::testing::Values(RemovalCase{"TriggerDisabled", true, 0},
                                           RemovalCase{"TriggerDestroyed", true, 1},
                                           RemovalCase{"TriggerColliderRemoved", true, 2},
                                           RemovalCase{"ContactDisabled", false, 0},
                                           RemovalCase{"ContactDestroyed", false, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsWorldTest, RayHitsTopOfBoxMasksLayersAndSeesTriggers) {
  Box(BodyType::Static, {0, 0.5f, 0}, {2, 1, 2}, false, 1);     // top at y = 1
  Box(BodyType::Static, {0, 5, 0}, {2, 0.2f, 2}, false, 2, 8);  // a shelf on layer 8
  Box(BodyType::Static, {0, 8, 0}, {2, 1, 2}, true, 3);         // a trigger volume above all

  // The ray starts at y = 4, under the shelf, and meets the box top at y = 1, hence the distance
  // of 3.
  auto hit = world.Raycast({0, 4, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 1u);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

  hit = world.Raycast({0, 7, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 2u);
  // A layer number is a bit position in the mask. Clearing bit 8 makes the ray pass the shelf,
  // whose top is at 5.1, and go on from 7 to the box at 1: distance 6.
  hit = world.Raycast({0, 7, 0}, {0, -1, 0}, 10.0f, kAllLayers & ~(1u << 8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 1u);
  EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);

  hit = world.Raycast({0, 12, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 3u);
  EXPECT_TRUE(hit->isTrigger);
  // The trigger is 1 high around y = 8, so its top is at 8.5 and 12 - 8.5 gives 3.5.
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
  // The last argument leaves triggers out, and the same ray then reports the shelf below.
  hit = world.Raycast({0, 12, 0}, {0, -1, 0}, 20.0f, kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 2u);

  // The hits have to come back nearest first, which on the way down is trigger, shelf, box.
  auto all = world.RaycastAll({0, 12, 0}, {0, -1, 0}, 20.0f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].userData, 3u);
  EXPECT_EQ(all[1].userData, 2u);
  EXPECT_EQ(all[2].userData, 1u);

  EXPECT_FALSE(world.Raycast({0, 4, 0}, {0, -1, 0}, 2.5f)) << "too short to reach";
  EXPECT_FALSE(world.Raycast({0, 4, 0}, {0, 0, 0}, 10.0f)) << "no direction";
}

TEST_F(PhysicsWorldTest, RayFindsTheRightColliderOfACompoundBody) {
  BodySettings b;
  b.type = BodyType::Static;
  BodyId id = world.CreateBody(b);
  ColliderSettings left, right;
  left.center = {-2, 0, 0};
  left.userData = 21;
  right.center = {2, 0, 0};
  right.userData = 22;
  // Only this collider leaves the default layer. Mask 1u admits layer 0 alone, so the same ray
  // that found it before must now miss, while the left collider stays visible.
  right.layer = 4;
  world.AddCollider(id, left);
  world.AddCollider(id, right);
  auto hit = world.Raycast({2, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 22u);
  EXPECT_FALSE(world.Raycast({2, 5, 0}, {0, -1, 0}, 10.0f, 1u));
  hit = world.Raycast({-2, 5, 0}, {0, -1, 0}, 10.0f, 1u);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 21u);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  glm::vec3 amount;
  float mass;
  float expected;  // velocity along x after one second
};

class ForceModeTest : public WorldFixture, public ::testing::WithParamInterface<ForceCase> {};

// Runs 50 steps of 0.02 s, one second in all. Force and Acceleration act over time and are applied
// again before each step; the two instant modes are applied once, since repeating them would add
// up to 50 times the change.
TEST_P(ForceModeTest, ModesMatchTheirUnits) {
  const ForceCase& c = GetParam();
  BodyId ball = Ball({0, 0, 0}, 0.5f, 1, false, c.mass);
  const bool continuous = c.mode == ForceMode::Force || c.mode == ForceMode::Acceleration;
  for (int i = 0; i < 50; ++i) {
    if (continuous || i == 0) world.AddForce(ball, c.amount, c.mode);
    world.Step(kStep);
  }
  EXPECT_NEAR(world.linearVelocity(ball).x, c.expected, 0.05f);
}

// All four cases are chosen to end at 10 m/s. Force: 20 / 2 kg is 10 m/s² for 1 s. Impulse: 20 / 2
// kg at once. Acceleration and VelocityChange take no account of mass, so 10 stays 10 even with 5
// kg.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {20, 0, 0}, 2.0f, 10.0f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {10, 0, 0}, 2.0f, 10.0f},
                      ForceCase{"Impulse", ForceMode::Impulse, {20, 0, 0}, 2.0f, 10.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {10, 0, 0}, 5.0f, 10.0f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsWorldTest, FrozenAxesDragGravityAndOwnAxes) {
  BodyId frozen = Ball({0, 0, 0}, 0.5f, 1, true);
  world.SetConstraints(frozen, kFreezePositionY | kFreezeRotation);
  world.AddForce(frozen, {0, 0, 5}, ForceMode::VelocityChange);
  world.AddTorque(frozen, {0, 10, 0}, ForceMode::VelocityChange);
  Simulate(1.0f);
  EXPECT_NEAR(world.bodyPose(frozen).position.y, 0.0f, 1e-4f) << "gravity cannot pull a frozen axis";
  EXPECT_NEAR(world.bodyPose(frozen).position.z, 5.0f, 0.05f);
  EXPECT_NEAR(glm::length(world.angularVelocity(frozen)), 0.0f, 1e-4f);

  BodyId dragged = Ball({10, 0, 0}, 0.5f, 2, false);
  world.SetDrag(dragged, 1.0f);
  world.SetLinearVelocity(dragged, {10, 0, 0});
  Simulate(1.0f);
  // Drag divides the velocity by 1 + drag * step, here 1.02, on each of the 50 steps: 10 / 2.69 is
  // about 3.7.
  EXPECT_NEAR(world.linearVelocity(dragged).x, 10.0f / std::pow(1.02f, 50.0f), 0.05f);

  // Own axes: a body turned a quarter about Y has its forward (+Z) along world +X.
  BodyId turned = Ball({20, 0, 0}, 0.5f, 3, false);
  world.SetBodyPose(turned, {{20, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
  world.AddRelativeForce(turned, {0, 0, 1}, ForceMode::VelocityChange);
  // Read back with no step in between: a velocity change has to take effect within the call.
  EXPECT_NEAR(world.linearVelocity(turned).x, 1.0f, 1e-4f);
  EXPECT_NEAR(world.linearVelocity(turned).z, 0.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ForceAtAPointSpinsTheBody) {
  BodyId box = Box(BodyType::Dynamic, {0, 0, 0}, {1, 1, 1}, false, 1);
  world.SetUseGravity(box, false);
  // The spin follows from the cross product of arm and push: (1,0,0) x (0,0,1) = (0,-1,0), so the
  // rate about Y is negative.
  world.AddForceAtPosition(box, {0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  EXPECT_GT(world.linearVelocity(box).z, 0.0f);
  EXPECT_LT(world.angularVelocity(box).y, 0.0f);  // a push on the right side, forward, turns it left
}

TEST_F(PhysicsWorldTest, KinematicCarTouchingADynamicBodyReportsACollision) {
  Ground();
  BodyId truck = Box(BodyType::Dynamic, {0, 1, 0}, {2, 2, 4}, false, 5);
  BodyId car = Box(BodyType::Kinematic, {-6, 1.1f, 0}, {2, 1.8f, 4}, false, 6);
  Simulate(1.0f);
  for (int i = 0; i < 100; ++i) {
    // 0.1 m per 0.02 s step is 5 m/s. The car's front starts at x = -5 and the truck's side is at
    // x = -1, so they meet after about 40 of the 100 steps.
    world.MoveKinematic(car, {{-6 + i * 0.1f, 1.1f, 0}, glm::quat(1, 0, 0, 0)});
    world.Step(kStep);
    Collect();
  }
  ASSERT_GE(Count(Kind::CollisionBegin, 6), 1);
  for (const ContactEvent& e : events) {
    if (e.kind == Kind::CollisionBegin && (e.userA == 6 || e.userB == 6)) {
      EXPECT_NEAR(glm::length(e.relativeVelocity), 5.0f, 0.5f) << "the car's own speed";
      // Only the first contact is measured. In a later one the truck would already be moving, and
      // the relative speed would no longer be the car's own.
      break;
    }
  }
  EXPECT_GT(world.bodyPose(truck).position.x, 1.0f) << "the kinematic car pushes";
  // Kinematic against static ground reports nothing.
  for (const ContactEvent& e : events)
    EXPECT_FALSE((e.userA == 6 && e.userB == 1) || (e.userA == 1 && e.userB == 6));
}

TEST_F(PhysicsWorldTest, LayerMatrixLetsBodiesPass) {
  Ground();
  // Set as (0, 9) here and asked as (9, 0) below, so the matrix has to be symmetric.
  world.SetLayerCollision(0, 9, false);
  BodySettings b;
  b.type = BodyType::Dynamic;
  b.position = {0, 2, 0};
  b.layer = 9;
  BodyId ghost = world.CreateBody(b);
  // The collider keeps its default settings; the layer given to the body has to be enough to let
  // it fall through.
  world.AddCollider(ghost, ColliderSettings{});
  Simulate(1.0f);
  EXPECT_LT(world.bodyPose(ghost).position.y, -1.0f);
  EXPECT_FALSE(world.LayersCollide(9, 0));
}

TEST_F(PhysicsWorldTest, ImpossibleValuesAreReportedOnceAndNeverBreakTheStep) {
  Ground();
  BodySettings heavy;
  heavy.type = BodyType::Dynamic;
  heavy.mass = -5.0f;
  heavy.position = {0, 3, 0};
  heavy.userData = 77;
  BodyId negative = world.CreateBody(heavy);
  ColliderSettings flipped;
  flipped.size = {-1, 1, 1};
  flipped.userData = 77;
  world.AddCollider(negative, flipped);
  // A negative mass is replaced by 1, not by its absolute value.
  EXPECT_EQ(world.mass(negative), 1.0f);

  BodySettings lost = heavy;
  // The copy gets a valid mass back, so that its position is the only thing left to report under
  // id 78.
  lost.mass = 1.0f;
  lost.userData = 78;
  lost.position = {NAN, 0, 0};
  BodyId nowhere = world.CreateBody(lost);
  world.AddCollider(nowhere, ColliderSettings{});

  BodyId ball = Ball({3, 3, 0}, 0.5f, 79);
  ColliderSettings broken;
  broken.kind = ShapeKind::Sphere;
  broken.radius = NAN;
  broken.userData = 79;
  // This is a second collider on the ball. Ball already added a good one, and that one must keep
  // carrying the body when this one is unusable.
  ColliderId bad = world.AddCollider(ball, broken);
  world.UpdateCollider(bad, broken);
  world.AddForce(ball, {NAN, 0, 0});
  world.AddForce(ball, {NAN, 0, 0});
  // The infinite pose must be refused as a whole, or the ball could not come to rest on the ground
  // below.
  world.SetBodyPose(ball, {{INFINITY, 0, 0}, glm::quat(1, 0, 0, 0)});

  Simulate(2.0f);
  EXPECT_NEAR(world.bodyPose(negative).position.y, 0.5f, 0.05f) << "clamped body still lands";
  EXPECT_NEAR(world.bodyPose(ball).position.y, 0.5f, 0.05f) << "its good collider still works";
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f)->userData == 78);

  // Counts reports by user id. Five bad calls on id 79 must give three reports, because a repeated
  // problem of the same sort on the same id is told once.
  auto reports = [&](std::uint64_t user) {
    int n = 0;
    for (const Problem& p : problems) n += p.user == user;
    return n;
  };
  EXPECT_EQ(reports(77), 2);  // mass, size
  EXPECT_EQ(reports(78), 1);  // position
  EXPECT_EQ(reports(79), 3);  // size (twice asked), force (twice), pose
}

TEST_F(PhysicsWorldTest, StaleHandlesAreIgnored) {
  BodyId ball = Ball({0, 0, 0}, 0.5f, 1);
  world.DestroyBody(ball);
  BodyId other = Ball({0, 0, 0}, 0.5f, 2);
  // The new body takes over the freed slot, so the index alone cannot tell the two handles apart.
  // The old handle must still be seen as invalid, and a force sent through it must not reach the
  // new body.
  EXPECT_EQ(other.index, ball.index);
  EXPECT_FALSE(world.IsValid(ball));
  world.AddForce(ball, {1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(world.linearVelocity(other).x, 0.0f);
}

}  // namespace
}  // namespace fc::test
