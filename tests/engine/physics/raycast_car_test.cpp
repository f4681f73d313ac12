/*
 * Drives a raycast vehicle over flat ground, a kerb, a wall and a trigger, and checks speed,
 * gears, wheel poses and contact events. MakeTruck builds a dynamic body with one box collider and
 * puts a vehicle on it; Drive sets the controls and steps the world. Most runs begin with a second
 * of empty controls, so that the truck has dropped onto its suspension before it is measured or
 * driven. Forward is +Z and a positive steer turns towards +X.
 */
#include <glm/gtx/norm.hpp>

#include "engine/physics/world_fixture.hpp"

namespace fc::test {
namespace {

using Kind = ContactEvent::Kind;

// A fire engine: 7 m long, 6 t, centre of mass low between the axles.
class RaycastCarTest : public WorldFixture {
 protected:
  static constexpr std::uint64_t kTruck = 100;

  VehicleSettings Tuning() const {
    VehicleSettings s;
    s.maxspeed = 90.0f;
    // Front axle first, and left before right, so wheels[0] is front left; the settling test
    // relies on that order. The sign of z also hands out the roles: front wheels steer, rear
    // wheels drive and take the handbrake.
    for (float z : {2.6f, -2.4f}) {
      for (float x : {-1.1f, 1.1f}) {
        WheelSettings w;
        w.position = {x, 0.3f, z};
        w.radius = 0.5f;
        w.suspensionRestLength = 0.4f;
        w.steered = z > 0;
        w.driven = z < 0;
        w.handbrake = z < 0;
        s.wheels.push_back(w);
      }
    }
    return s;
  }

  void MakeTruck(glm::vec3 at = {0, 1.2f, 0}) {
    BodySettings b;
    b.type = BodyType::Dynamic;
    b.mass = 6000.0f;
    b.position = at;
    b.userData = kTruck;
    b.angularDrag = 0.05f;
    truck = world.CreateBody(b);
    ColliderSettings body;
    body.size = {2.4f, 1.6f, 7.0f};
    body.center = {0, 0.9f, 0};
    body.userData = kTruck;
    world.AddCollider(truck, body);
    car = world.CreateVehicle(truck, Tuning());
    // ASSERT leaves only this helper, not the test that called it, though the test is marked as
    // failed.
    ASSERT_TRUE(car);
  }

  void Drive(VehicleControls c, float seconds) {
    // Controls stay in force until they are set again, so one call covers all the steps that
    // follow.
    world.SetVehicleControls(car, c);
    Simulate(seconds);
  }
  // In km/h, unlike linearVelocity, which is in m/s; the acceleration test checks the factor of
  // 3.6.
  float Speed() const { return world.vehicleState(car).speed; }
  glm::vec3 Up() const { return world.bodyPose(truck).rotation * glm::vec3(0, 1, 0); }

  BodyId truck;
  VehicleId car;
};

VehicleControls Throttle(float t = 1.0f) {
  VehicleControls c;
  c.throttle = t;
  return c;
}

TEST_F(RaycastCarTest, SettlesOnItsWheelsAndHoldsStillWithTheHandbrake) {
  Ground();
  MakeTruck();
  VehicleControls parked;
  parked.handbrake = 1.0f;
  Drive(parked, 3.0f);
  EXPECT_LT(Speed(), 0.5f);
  VehicleState s = world.vehicleState(car);
  ASSERT_EQ(s.wheels.size(), 4u);
  for (const WheelPose& w : s.wheels) {
    EXPECT_TRUE(w.grounded);
    EXPECT_NEAR(w.position.y, 0.5f, 0.05f) << "wheel centres one radius above the road";
  }
  EXPECT_GT(s.wheels[0].position.z, 2.0f);
  EXPECT_LT(s.wheels[0].position.x, 0.0f);
}

TEST_F(RaycastCarTest, AcceleratesForwardReachesTopSpeedAndReportsKmh) {
  Ground();
  MakeTruck();
  Drive({}, 1.0f);
  Drive(Throttle(), 2.0f);
  VehicleState s = world.vehicleState(car);
  EXPECT_GT(s.forwardSpeed, 3.0f);
  EXPECT_GT(world.bodyPose(truck).position.z, 2.0f) << "forward is +Z";
  EXPECT_NEAR(s.speed, glm::length(world.linearVelocity(truck)) * 3.6f, 1e-3f);
  Drive(Throttle(), 8.0f);
  EXPECT_GT(Speed(), 80.0f) << "a truck reaches its top speed within ten seconds";
  // The tuning sets a top speed of 90, so 93 leaves a little room for overshoot.
  EXPECT_LT(Speed(), 93.0f) << "and holds it";
  EXPECT_GT(world.vehicleState(car).gear, 1);
}

TEST_F(RaycastCarTest, BrakesToAStop) {
  Ground();
  MakeTruck();
  Drive({}, 1.0f);
  Drive(Throttle(), 6.0f);
  ASSERT_GT(Speed(), 60.0f);
  VehicleControls brake;
  brake.brake = 1.0f;
  world.SetVehicleControls(car, brake);
  float seconds = 0.0f;
  // Looks at the speed every 0.1 s and stops just above standstill, because a brake held on a
  // standing truck selects reverse. The 10 s limit keeps the loop finite if the truck never slows.
  while (world.vehicleState(car).forwardSpeed > 0.5f && seconds < 10.0f) {
    Simulate(0.1f);
    seconds += 0.1f;
  }
  EXPECT_LT(seconds, 5.0f);
  // The handbrake takes over from the brake here, to hold the truck without sending it backwards.
  VehicleControls stop;
  stop.handbrake = 1.0f;
  Drive(stop, 1.0f);
  EXPECT_LT(Speed(), 1.0f);
}

TEST_F(RaycastCarTest, ReversesFromAStandstillOnTheBrake) {
  Ground();
  MakeTruck();
  Drive({}, 1.0f);
  VehicleControls back;
  // There is no separate reverse control: the brake, held from a standstill, engages gear -1.
  back.brake = 1.0f;
  Drive(back, 2.0f);
  EXPECT_LT(world.vehicleState(car).forwardSpeed, -1.0f);
  EXPECT_EQ(world.vehicleState(car).gear, -1);
}

TEST_F(RaycastCarTest, EngineOffGivesNoDrive) {
  Ground();
  MakeTruck();
  Drive({}, 1.0f);
  VehicleControls c = Throttle();
  c.engineRunning = false;
  Drive(c, 2.0f);
  EXPECT_LT(Speed(), 0.5f);
}

TEST_F(RaycastCarTest, RaisingTheDriveFiguresMakesItFaster) {
  Ground();
  MakeTruck();
  Drive({}, 1.0f);
  Drive(Throttle(), 4.0f);
  // Taken after 4 s of full throttle, and the next one after 12 s in total. The tuned truck is
  // sampled at the same moments, so the two runs compare directly.
  const float baseAt4 = Speed();
  Drive(Throttle(), 8.0f);
  const float baseTop = Speed();

  world.DestroyVehicle(car);
  world.DestroyBody(truck);
  MakeTruck({10, 1.2f, 0});
  // Works on a copy of the current settings and hands it back whole. With the limit raised from 90
  // to 112.5, the 1.15 factor below asks for most of the gain, not all of it.
  VehicleSettings s = *world.vehicleSettings(car);
  s.maxspeed *= 1.25f;
  s.engineTorque *= 1.25f;
  s.finalRatio *= 1.25f;
  world.SetVehicleSettings(car, s);
  Drive({}, 1.0f);
  Drive(Throttle(), 4.0f);
  EXPECT_GT(Speed(), baseAt4 * 1.1f);
  Drive(Throttle(), 8.0f);
  EXPECT_GT(Speed(), baseTop * 1.15f);
}

TEST_F(RaycastCarTest, TurnsAtTownSpeedWithoutRollingOver) {
  Ground();
  MakeTruck();
  Drive({}, 1.0f);
  Drive(Throttle(), 3.0f);
  ASSERT_GT(Speed(), 40.0f);
  VehicleControls turn = Throttle(0.5f);
  turn.steer = 1.0f;
  Drive(turn, 4.0f);
  // 0.9 is the cosine of about 26 degrees, the largest tilt accepted.
  EXPECT_GT(Up().y, 0.9f);
  glm::vec3 fwd = world.bodyPose(truck).rotation * glm::vec3(0, 0, 1);
  EXPECT_LT(fwd.z, 0.5f) << "heading turned by more than 60 degrees";
  EXPECT_GT(world.bodyPose(truck).position.x, 3.0f) << "a positive steer turns right";
}

TEST_F(RaycastCarTest, ClimbsAKerb) {
  Ground();
  Box(BodyType::Static, {0, 0.075f, 70}, {20, 0.15f, 100}, false, 2);  // a pavement from z = 20
  MakeTruck();
  Drive({}, 1.0f);
  Drive(Throttle(0.4f), 8.0f);
  Pose p = world.bodyPose(truck);
  // The rear axle sits 2.4 m behind the body's origin, so past z = 26 it is beyond 23.6 and all
  // four wheels are up on the pavement. Their centres are then at 0.15 + 0.5 = 0.65.
  EXPECT_GT(p.position.z, 26.0f);
  EXPECT_GT(Up().y, 0.95f);
  for (const WheelPose& w : world.vehicleState(car).wheels) EXPECT_NEAR(w.position.y, 0.65f, 0.06f);
}

TEST_F(RaycastCarTest, HittingAWallReportsTheRelativeSpeed) {
  Ground();
  Box(BodyType::Static, {0, 2, 40}, {10, 4, 1}, false, 3);
  MakeTruck();
  Drive({}, 1.0f);
  float before = 0.0f;
  world.SetVehicleControls(car, Throttle());
  for (int i = 0; i < 600 && Count(Kind::CollisionBegin, 3) == 0; ++i) {
    // Stepped by hand to keep the speed from just before the step that hits; after it the wall has
    // already slowed the truck. The loop gives up after 600 steps, or 12 s.
    before = glm::length(world.linearVelocity(truck));
    world.Step(kStep);
    Collect();
  }
  ASSERT_EQ(Count(Kind::CollisionBegin, 3), 1);
  for (const ContactEvent& e : events) {
    if (e.kind != Kind::CollisionBegin || (e.userA != 3 && e.userB != 3)) continue;
    EXPECT_GT(before, 8.0f);
    EXPECT_NEAR(glm::length(e.relativeVelocity), before, before * 0.15f);
    EXPECT_FALSE(e.points.empty());
  }
}

TEST_F(RaycastCarTest, WheelsIgnoreTriggerVolumes) {
  Ground();
  Box(BodyType::Static, {0, 25, 0}, {3, 50, 3}, true, 4);  // a destination column
  MakeTruck();
  Drive({}, 2.0f);
  for (const WheelPose& w : world.vehicleState(car).wheels) EXPECT_NEAR(w.position.y, 0.5f, 0.05f);
  // The truck is created inside the column, so standing there must give one enter and no repeats.
  EXPECT_EQ(Count(Kind::TriggerEnter, 4), 1);
}

}  // namespace
}  // namespace fc::test
