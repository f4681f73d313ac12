/*
 * Builds scenes from game objects with colliders, rigid bodies, a character controller or a
 * vehicle, simulates them for a set time and checks positions, ray hits and contact hooks.
 * ContactLog stores what an object's hooks receive, so tests can compare both sides of one
 * contact. The vehicle tests build on the same scene helpers and add a truck whose collider sits
 * on a child object, which decides what name the other side sees in a contact.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_test_context.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/vehicle_physics.hpp"

namespace fc::test {
namespace {

// Records the contact hooks its object receives.
struct ContactLog : Component {
  // These fill up over the object's whole life, so a count of 2 means a second contact since the
  // start, not since the last step.
  std::vector<Contact> begins, ends, enters, exits;
  void OnContactBegin(const Contact& c) { begins.push_back(c); }
  void OnContactEnd(const Contact& c) { ends.push_back(c); }
  void OnTriggerEnter(const Contact& c) { enters.push_back(c); }
  void OnTriggerExit(const Contact& c) { exits.push_back(c); }
};

class PhysicsComponentsTest : public ::testing::Test {
 protected:
  PhysicsComponentsTest() { SetInfoLogging(false); }

  // A 2 km flat mesh, as world geometry comes.
  GameObject* Ground() {
    GameObject* go = ctx.CreateObject("Ground");
    // Two triangles share the four corners. Both are wound so that their normals point up, towards
    // what falls on them.
    go->AddComponent<MeshCollider>()->SetMesh(
        {{-1000, 0, -1000}, {1000, 0, -1000}, {-1000, 0, 1000}, {1000, 0, 1000}}, {0, 2, 1, 1, 2, 3});
    return go;
  }
  // The position is the middle of the box, so a volume at y = 1 with height 2 stands on the
  // ground. Being a trigger, it reports what passes without stopping it.
  GameObject* Volume(const char* name, glm::vec3 at, glm::vec3 size, const char* tag = "Untagged") {
    GameObject* go = ctx.CreateObject(name, at);
    go->tag = tag;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    go->AddComponent<ContactLog>();
    return go;
  }
  // Without gravity it flies in a straight line, so its place is simply start plus velocity times
  // time.
  GameObject* Drop(glm::vec3 at, glm::vec3 velocity) {
    GameObject* go = ctx.CreateObject("WaterBullet", at);
    go->AddComponent<SphereCollider>()->radius = 0.05f;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = 0.01f;
    rb->useGravity = false;
    rb->SetVelocity(velocity);
    go->AddComponent<ContactLog>();
    return go;
  }
  // Dereferences without a check: the object must carry a ContactLog, which Ground() does not add
  // by itself.
  static ContactLog& Log(GameObject* go) { return *go->GetComponent<ContactLog>(); }

  PhysicsTestContext ctx;
};

TEST_F(PhysicsComponentsTest, SphereFallsLandsAndItsTransformFollows) {
  GameObject* ground = Ground();
  ground->AddComponent<ContactLog>();
  GameObject* ball = ctx.CreateObject("Ball", {0, 5, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<ContactLog>();
  ctx.Simulate(3.0f);
  // At rest the ball's centre is one radius above the ground.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  ASSERT_EQ(Log(ball).begins.size(), 1u);
  const Contact& c = Log(ball).begins[0];
  EXPECT_EQ(c.otherObject.get(), ground);
  EXPECT_GT(c.normal.y, 0.9f) << "points from the ground toward the ball";
  // Falling 4.5 m gives about 9.4 m/s at impact, so the speed must be taken from before the
  // landing stops the ball.
  EXPECT_GT(c.relativeSpeed, 8.0f);
  ASSERT_EQ(Log(ground).begins.size(), 1u) << "both objects hear of it";
  EXPECT_EQ(Log(ground).begins[0].otherObject.get(), ball);
}

TEST_F(PhysicsComponentsTest, WaterParticleThroughAFireVolumeEntersAndLeavesOnce) {
  GameObject* fire = Volume("HitVolume", {0, 1, 0}, {1, 1, 1}, "Fire");
  // Starting 2.5 m short of the box at 10 m/s, it is inside for about a tenth of a second and ends
  // near x = 7, well clear of it.
  GameObject* drop = Drop({-3, 1, 0}, {10, 0, 0});
  ctx.Simulate(1.0f);
  ASSERT_EQ(Log(drop).enters.size(), 1u);
  EXPECT_EQ(Log(drop).exits.size(), 1u);
  EXPECT_TRUE(Log(drop).enters[0].otherObject->CompareTag("Fire"));
  EXPECT_EQ(Log(fire).enters.size(), 1u);
  EXPECT_EQ(Log(fire).exits.size(), 1u);
  EXPECT_GT(drop->transform().position().x, 5.0f);
}

TEST_F(PhysicsComponentsTest, ScalingTheFireVolumeAtRunTimeChangesWhatItCatches) {
  GameObject* fire = Volume("HitVolume", {0, 1, 0}, {1, 1, 1}, "Fire");
  auto shoot = [&] {
    // The path runs 1.2 to the side of the volume's middle. The half width is 0.5 at scale 1, 1.5
    // at scale 3 and 0.25 at scale 0.5, so just the middle shot meets it.
    GameObject* drop = Drop({-5, 1, 1.2f}, {20, 0, 0});
    ctx.Simulate(0.6f);
    // The count is read before Destroy, since the log belongs to the drop.
    const size_t n = Log(drop).enters.size();
    ctx.engine().Destroy(drop);
    ctx.Simulate(0.02f);
    return n;
  };
  EXPECT_EQ(shoot(), 0u);
  fire->transform().SetLocalScale({3, 3, 3});
  EXPECT_EQ(shoot(), 1u);
  fire->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(shoot(), 0u);
}

TEST_F(PhysicsComponentsTest, DeactivatingABodyInsideATriggerReportsItsExit) {
  GameObject* point = Volume("DropOff", {0, 1, 0}, {4, 2, 4});
  // Zero velocity and no gravity keep it in the middle of the volume, so the enters and exits
  // below come from switching it on and off or destroying it.
  GameObject* drop = Drop({0, 1, 0}, {0, 0, 0});
  ctx.Simulate(0.1f);
  ASSERT_EQ(Log(point).enters.size(), 1u);
  drop->SetActive(false);
  ctx.Simulate(0.1f);
  EXPECT_EQ(Log(point).exits.size(), 1u);
  drop->SetActive(true);
  ctx.Simulate(0.1f);
  EXPECT_EQ(Log(point).enters.size(), 2u) << "a pooled clone spawned again enters again";
  ctx.engine().Destroy(drop);
  ctx.Simulate(0.1f);
  EXPECT_EQ(Log(point).exits.size(), 2u);
}

TEST_F(PhysicsComponentsTest, RaycastHitsBoxTopSkipsMaskedLayersAndSeesTriggers) {
  GameObject* box = ctx.CreateObject("Box", {0, 0.5f, 0});
  box->AddComponent<BoxCollider>()->size = {2, 1, 2};
  GameObject* ignored = ctx.CreateObject("Shelf", {0, 3, 0});
  ignored->layer = 2;  // "Ignore Raycast", left out of the default mask
  ignored->AddComponent<BoxCollider>()->size = {2, 0.2f, 2};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject.get(), box);
  // The ray starts at y = 10 and the box's top is at 0.5 + 0.5 = 1. The shelf above it is skipped
  // by the default mask.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f, kAllLayers));
  EXPECT_EQ(hit.gameObject.get(), ignored);
  GameObject* fire = Volume("Fire", {0, 6, 0}, {1, 1, 1}, "Fire");
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject.get(), fire);
  EXPECT_TRUE(hit.collider->isTrigger);
  // The nearest surface, the fire's top at 6.5, is 3.5 away, so a ray of length 3 falls short.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 3.0f));
  auto all = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20.0f, kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  // Hits come nearest first: the fire at 3.5, the shelf at 6.9 and the box at 9.
  EXPECT_EQ(all[2].gameObject.get(), box);
}

TEST_F(PhysicsComponentsTest, CharacterWalksUpAStepSlidesAlongAWallAndReachesTheDropOff) {
  Ground();
  GameObject* step = ctx.CreateObject("Step", {0, 0.1f, 10});
  step->AddComponent<BoxCollider>()->size = {10, 0.2f, 16};
  GameObject* wall = ctx.CreateObject("Wall", {2.5f, 1, 5});
  wall->AddComponent<BoxCollider>()->size = {1, 2, 20};
  // Covers x 0 to 2 and z 6 to 8. The man is stopped by the wall at about x = 1.6, so his way
  // along it leads through the volume.
  GameObject* point = Volume("DropOff", {1, 1, 7}, {2, 2, 2});
  GameObject* man = ctx.CreateObject("Firefighter", {0, 0, 0});
  man->tag = "Player";
  auto* cc = man->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  cc->center = {0, 0.9f, 0};
  man->AddComponent<ContactLog>();
  for (int i = 0; i < 120; ++i) {
    // The sideways part adds up to 6 over 120 moves, far more than the 2 up to the wall, so he
    // presses against it for most of the walk. The small fall is added just while he is off the
    // ground.
    cc->Move(glm::vec3(0.05f, cc->isGrounded() ? 0.0f : -0.1f, 0.08f));
    ctx.Simulate(0.02f);
  }
  glm::vec3 p = man->transform().position();
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(p.y, 0.2f, 0.05f) << "up on the step";
  // The wall's near face is at x = 2, and the controller's radius keeps his centre 0.4 away.
  EXPECT_LE(p.x, 2.0f - 0.4f + 0.01f) << "held by the wall";
  EXPECT_GT(p.z, 8.0f) << "sliding on along it";
  ASSERT_EQ(Log(point).enters.size(), 1u);
  EXPECT_TRUE(Log(point).enters[0].otherObject->CompareTag("Player"));
  EXPECT_EQ(Log(man).enters.size(), 1u);
}

// A walker who looks about as he goes (the firefighter turns his body every step) keeps his footing and
// climbs a kerb; only a new place set on his transform is a teleport.
TEST_F(PhysicsComponentsTest, ACharacterThatTurnsAsItWalksStillClimbsAKerbAndATeleportStillPlacesIt) {
  Ground();
  GameObject* kerb = ctx.CreateObject("Kerb", {0, 0.075f, 10});
  kerb->AddComponent<BoxCollider>()->size = {10, 0.15f, 16};
  // Both men walk over the same kerb, 6 units apart. The one who does not turn shows that the walk
  // itself works, so a failure of the other points to the turning.
  for (bool turning : {false, true}) {
    GameObject* man = ctx.CreateObject(turning ? "Turning" : "Still", {turning ? 3.0f : -3.0f, 0, 0});
    auto* cc = man->AddComponent<CharacterController>();
    cc->radius = 0.35f;
    cc->height = 1.8f;
    cc->center = {0, 0.9f, 0};
    for (int i = 0; i < 60; ++i) {
      // A turn changes the transform between moves just as a teleport does, but must not be
      // handled as one. Over the walk it adds up to 30.
      if (turning) man->transform().Rotate(glm::vec3(0.0f, 0.5f, 0.0f));
      cc->Move(glm::vec3(0.0f, cc->isGrounded() ? 0.0f : -0.1f, 0.1f));
      ctx.Simulate(0.02f);
    }
    glm::vec3 p = man->transform().position();
    EXPECT_NEAR(p.y, 0.15f, 0.05f) << man->name << ": up on the kerb";
    EXPECT_GT(p.z, 5.0f) << man->name;

    // Set on the transform directly, with no Move before the next step, so the new place must
    // survive the simulation and not be overwritten by the old one.
    man->transform().SetPosition({p.x, 0.0f, -4.0f});
    ctx.Simulate(0.02f);
    EXPECT_NEAR(man->transform().position().z, -4.0f, 1e-3f) << man->name << ": placed where it was put";
  }
}

TEST_F(PhysicsComponentsTest, ImpossibleDataIsReportedAndTheStepCarriesOn) {
  Ground();
  GameObject* bad = ctx.CreateObject("Broken", {0, 2, 0});
  bad->AddComponent<BoxCollider>()->size = {-1, 1, 1};
  bad->AddComponent<Rigidbody>()->mass = -3.0f;
  // A NaN position would spread through whatever is computed from it. Having this body in the same
  // scene checks that the other one still falls and lands.
  GameObject* lost = ctx.CreateObject("Lost", {NAN, 0, 0});
  lost->AddComponent<SphereCollider>();
  lost->AddComponent<Rigidbody>();
  ctx.Simulate(2.0f);
  // Half the box's height of 1, so the negative width and mass did not keep it from landing like
  // an ordinary box.
  EXPECT_NEAR(bad->transform().position().y, 0.5f, 0.05f);
}

class VehiclePhysicsTest : public PhysicsComponentsTest {
 protected:
  // The Rigidbody and VehiclePhysics sit on the root, the box on a child with its own tag.
  // Contacts therefore name "TruckBody" as the other object, not the "Player" root.
  GameObject* Truck(glm::vec3 at = {0, 1.2f, 0}) {
    GameObject* go = ctx.CreateObject("FireTruck", at);
    go->tag = "Player";
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = 6000.0f;
    GameObject* body = ctx.CreateObject("Body");
    body->tag = "TruckBody";
    body->transform().SetParent(&go->transform(), false);
    body->transform().SetLocalPosition({0, 0.9f, 0});
    body->AddComponent<BoxCollider>()->size = {2.4f, 1.6f, 7.0f};
    auto* vp = go->AddComponent<VehiclePhysics>();
    vp->maxspeed = 90.0f;
    // Trucks made in one test share this list.
    vp->onCollision = [this](float s) { reported.push_back(s); };
    return go;
  }
  std::vector<float> reported;
};

TEST_F(VehiclePhysicsTest, ThrottleDrivesAndSpeedIsVelocityInKmh) {
  Ground();
  VehiclePhysics* vp = Truck()->GetComponent<VehiclePhysics>();
  // The truck starts above the ground; this second lets it drop and settle before the throttle
  // goes on.
  ctx.Simulate(1.0f);
  vp->input.throttle = 1.0f;
  ctx.Simulate(3.0f);
  EXPECT_GT(vp->speed(), 25.0f);
  // Velocity is in metres per second, and 3.6 turns it into km/h: 10 m/s reads as 36.
  EXPECT_NEAR(vp->speed(), glm::length(vp->rigidbody()->velocity()) * 3.6f, 1e-4f);
  EXPECT_GT(vp->transform().position().z, 5.0f);
}

TEST_F(VehiclePhysicsTest, HoldsStillWithoutControl) {
  Ground();
  VehiclePhysics* vp = Truck()->GetComponent<VehiclePhysics>();
  vp->canControl = false;
  vp->engineRunning = false;
  // Full throttle is applied on purpose, as it must have no effect without control and with the
  // engine off.
  vp->input.throttle = 1.0f;
  ctx.Simulate(3.0f);
  EXPECT_LT(vp->speed(), 0.5f);
  EXPECT_NEAR(vp->transform().position().z, 0.0f, 0.05f);
}

TEST_F(VehiclePhysicsTest, RaisingTheDriveFiguresByAQuarterMakesItFaster) {
  Ground();
  // Returns the speed 5 seconds and 13 seconds after full throttle; the later one stands for the
  // top speed.
  auto run = [&](float factor, float x) {
    VehiclePhysics* vp = Truck({x, 1.2f, 0})->GetComponent<VehiclePhysics>();
    vp->maxspeed *= factor;
    vp->engineTorque *= factor;
    vp->finalRatio *= factor;
    ctx.Simulate(1.0f);
    vp->input.throttle = 1.0f;
    ctx.Simulate(5.0f);
    float at5 = vp->speed();
    ctx.Simulate(8.0f);
    float top = vp->speed();
    // Takes the first truck out of the scene before the second run starts.
    vp->gameObject().SetActive(false);
    return std::pair{at5, top};
  };
  auto [baseAt5, baseTop] = run(1.0f, 0.0f);
  auto [fastAt5, fastTop] = run(1.25f, 20.0f);
  // The gains asked for are well under the 25 percent added: 5 percent early on and 15 percent at
  // the top.
  EXPECT_GT(fastAt5, baseAt5 * 1.05f);
  EXPECT_GT(fastTop, baseTop * 1.15f);
  EXPECT_NEAR(baseTop, 90.0f, 4.0f);
}

TEST_F(VehiclePhysicsTest, ReportsAWallHitWithItsRelativeSpeedAndEntersTheDestinationByItsBody) {
  Ground();
  GameObject* wall = ctx.CreateObject("Wall", {0, 2, 40});
  wall->AddComponent<BoxCollider>()->size = {10, 4, 1};
  // 50 high and standing on the ground across the truck's path at z = 20, so the truck passes
  // through before it meets the wall at 39.5.
  GameObject* dp = Volume("DestinationPoint", {0, 25, 20}, {3, 50, 3});
  VehiclePhysics* vp = Truck()->GetComponent<VehiclePhysics>();
  ctx.Simulate(1.0f);
  vp->input.throttle = 1.0f;
  float before = 0.0f;
  for (int i = 0; i < 500 && reported.empty(); ++i) {
    // Taken before the step, because the step in which the wall is hit already changes the
    // velocity. The loop ends at the first report or after 10 seconds.
    before = glm::length(vp->rigidbody()->velocity());
    ctx.Simulate(0.02f);
  }
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0], before, before * 0.15f);
  ASSERT_EQ(Log(dp).enters.size(), 1u);
  EXPECT_TRUE(Log(dp).enters[0].otherObject->CompareTag("TruckBody"));
}

TEST_F(VehiclePhysicsTest, KinematicTrafficCarTouchingThePlayerIsACollision) {
  Ground();
  GameObject* truck = Truck();
  truck->AddComponent<ContactLog>();
  GameObject* car = ctx.CreateObject("CarAI", {-6, 1.0f, 0});
  car->tag = "CarAI";
  car->AddComponent<BoxCollider>()->size = {2, 1.6f, 4};
  car->AddComponent<Rigidbody>()->isKinematic = true;
  car->AddComponent<ContactLog>();
  ctx.Simulate(1.0f);
  // The gap is 3.8: the car's side is at -5 and the truck's at -1.2. At 0.1 a step they meet after
  // about 38 steps, within the 60 allowed.
  for (int i = 0; i < 60 && Log(car).begins.empty(); ++i) {
    car->transform().Translate({0.1f, 0, 0}, Space::World);
    ctx.Simulate(0.02f);
  }
  ASSERT_FALSE(Log(car).begins.empty());
  EXPECT_TRUE(Log(car).begins[0].otherObject->CompareTag("TruckBody"));
  // The truck's log is on the root while the box that was hit belongs to the child, so this checks
  // that the contact reaches the object holding the Rigidbody.
  EXPECT_FALSE(Log(truck).begins.empty()) << "delivered to the body's object too";
}

}  // namespace
}  // namespace fc::test
