/*
 * Moves a character through small worlds of static boxes and ramps and checks where it ends up and
 * what it reports touching. Walk makes one character move and one world step at a time and
 * collects the contact events after each, so events can be counted over a whole walk. Distances
 * follow from the step count: 100 steps of 0.1 would cover 10 units if nothing stood in the way.
 */
#include "engine/physics/world_fixture.hpp"

namespace fc::test {
namespace {

class CharacterMoverTest : public WorldFixture {
 protected:
  // The centre at 0.9 is half the height of 1.8, which puts the character's position at its feet.
  // Events and ray hits identify it by the value 42.
  CharacterId Walker(glm::vec3 feet) {
    CharacterSettings s;
    s.radius = 0.4f;
    s.height = 1.8f;
    s.center = {0, 0.9f, 0};
    s.stepOffset = 0.3f;
    s.userData = 42;
    return world.CreateCharacter(s, feet);
  }
  // Walks with a little gravity each step, as the firefighter's own step does.
  CharacterMoveResult Walk(CharacterId c, glm::vec3 perStep, int steps) {
    // Each move looks at the result of the one before: grounded adds no fall, otherwise 0.1 down.
    // The first move goes by a fresh result, so tests settle the character for two steps before
    // walking.
    CharacterMoveResult r;
    for (int i = 0; i < steps; ++i) {
      r = world.MoveCharacter(c, perStep + glm::vec3(0, r.grounded ? 0.0f : -0.1f, 0));
      world.Step(kStep);
      Collect();
    }
    return r;
  }
  // The negative angle about x lifts the far end. The centre lies at y = 0, so the slope comes out
  // of the ground near z0 + 5 and not at z0.
  BodyId Ramp(float degrees, float z0) {
    BodySettings b;
    b.position = {0, 0, z0 + 5.0f};
    b.rotation = glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
    BodyId id = world.CreateBody(b);
    ColliderSettings c;
    c.size = {10, 0.2f, 10};
    world.AddCollider(id, c);
    return id;
  }
};

TEST_F(CharacterMoverTest, StandsGroundedOnFlatGround) {
  Ground();
  // Starts half a unit up; at 0.1 per step it lands in about five of the twenty steps.
  CharacterId c = Walker({0, 0.5f, 0});
  CharacterMoveResult r = Walk(c, {0, 0, 0}, 20);
  EXPECT_TRUE(r.grounded);
  EXPECT_TRUE(world.IsGrounded(c));
  EXPECT_NEAR(world.characterPosition(c).y, 0.0f, 0.05f);
}

TEST_F(CharacterMoverTest, WalksUpAStepButNotUpAWall) {
  Ground();
  // The step's 0.25 is within the stepOffset of 0.3. From there the wall still rises 0.75, which
  // is too much to climb.
  Box(BodyType::Static, {0, 0.125f, 5}, {4, 0.25f, 6}, false, 2);  // a kerb-like step from z = 2
  Box(BodyType::Static, {0, 0.5f, 9}, {4, 1.0f, 2}, false, 3);     // a knee-high wall from z = 8
  CharacterId c = Walker({0, 0, 0});
  Walk(c, {0, 0, 0}, 2);
  CharacterMoveResult r = Walk(c, {0, 0, 0.1f}, 100);
  glm::vec3 p = world.characterPosition(c);
  EXPECT_TRUE(r.grounded);
  EXPECT_NEAR(p.y, 0.25f, 0.05f) << "on top of the step";
  EXPECT_LT(p.z, 8.0f - 0.4f + 0.05f) << "stopped by the wall";
  EXPECT_GT(p.z, 7.0f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWall) {
  Ground();
  Box(BodyType::Static, {1.5f, 1, 0}, {1, 2, 40}, false, 2);  // wall face at x = 1
  CharacterId c = Walker({0, 0, 0});
  Walk(c, {0, 0, 0}, 2);
  CharacterMoveResult r = Walk(c, {0.1f, 0, 0.1f}, 40);
  glm::vec3 p = world.characterPosition(c);
  EXPECT_TRUE(r.sides);
  EXPECT_TRUE(r.grounded);
  // The wall face at 1 less the radius of 0.4 leaves 0.6 for the centre.
  EXPECT_LE(p.x, 1.0f - 0.4f + 1e-3f);
  EXPECT_GT(p.x, 0.5f);
  EXPECT_GT(p.z, 3.5f) << "the blocked part of the move turns into sliding";
}

TEST_F(CharacterMoverTest, ClimbsGentleSlopesOnly) {
  Ground();
  Ramp(25.0f, 1.0f);
  CharacterId gentle = Walker({0, 0, 0});
  Walk(gentle, {0, 0, 0}, 2);
  CharacterMoveResult r = Walk(gentle, {0, 0, 0.1f}, 100);
  EXPECT_TRUE(r.grounded);
  EXPECT_GT(world.characterPosition(gentle).y, 1.5f);
}

TEST_F(CharacterMoverTest, SteepSlopeActsAsAWall) {
  Ground();
  Ramp(65.0f, 1.0f);
  CharacterId c = Walker({0, 0, 0});
  Walk(c, {0, 0, 0}, 2);
  Walk(c, {0, 0, 0.1f}, 100);
  EXPECT_LT(world.characterPosition(c).y, 0.5f);
  EXPECT_LT(world.characterPosition(c).z, 6.5f);
}

TEST_F(CharacterMoverTest, WalksOffALedgeAndFalls) {
  Ground();
  Box(BodyType::Static, {0, 1, 0}, {4, 2, 4}, false, 2);  // platform top at y = 2, edge at z = 2
  CharacterId c = Walker({0, 2, 0});
  Walk(c, {0, 0, 0}, 2);
  ASSERT_TRUE(world.IsGrounded(c));
  CharacterMoveResult r = Walk(c, {0, 0, 0.1f}, 30);
  EXPECT_FALSE(r.grounded && world.characterPosition(c).y > 1.0f);
  // The drop is 2 units at 0.1 a step, so 20 steps would do and 60 leave plenty to spare.
  Walk(c, {0, 0, 0}, 60);
  EXPECT_TRUE(world.IsGrounded(c));
  EXPECT_NEAR(world.characterPosition(c).y, 0.0f, 0.05f);
}

TEST_F(CharacterMoverTest, EntersAndLeavesATriggerAndIsSeenByRays) {
  Ground();
  Box(BodyType::Static, {0, 1, 5}, {2, 2, 2}, true, 60);  // a drop-off point
  CharacterId c = Walker({0, 0, 0});
  // The trigger spans z 4 to 6, so a walk of 10 units goes in and out again.
  Walk(c, {0, 0, 0.1f}, 100);
  EXPECT_EQ(Count(ContactEvent::Kind::TriggerEnter, 42), 1);
  EXPECT_EQ(Count(ContactEvent::Kind::TriggerExit, 42), 1);
  EXPECT_EQ(Count(ContactEvent::Kind::CollisionBegin, 42), 0) << "ground contact is not a collision";
  auto hit = world.Raycast(world.characterPosition(c) + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 42u);
  // The ray comes down from above the head, so it meets the top of the character at its full
  // height.
  EXPECT_NEAR(hit->point.y, 1.8f, 0.03f);
}

TEST_F(CharacterMoverTest, TeleportIntoAWallIsResolved) {
  Ground();
  Box(BodyType::Static, {1, 1, 0}, {1, 2, 4}, false, 2);  // x from 0.5 to 1.5
  CharacterId c = Walker({0, 0, 0});
  world.SetCharacterPosition(c, {0.3f, 0, 0});
  Walk(c, {0, 0, 0}, 3);
  // At x = 0.3 the character reaches 0.2 into the wall, and moves with no sideways part must push
  // it back to about 0.1.
  EXPECT_LE(world.characterPosition(c).x, 0.5f - 0.4f + 0.02f);
}

}  // namespace
}  // namespace fc::test
