/*
 * Drives traffic cars through simulated time and checks how they follow waypoints, probe the road
 * ahead, react to hits, get levelled, return from the pool and stop for good. Helpers from the
 * traffic fixture lay out paths, cars and blockers; a test then advances frames or seconds and
 * reads the car's public fields, or its other state by name through Get. Hits do not wait for the
 * physics: Touch builds a contact and hands it straight to the car, so its effect can be checked
 * on the next line. Tests that loop over cases destroy their cars and paths, or despawn the car,
 * and run a frame before the next case, so that one car does not stand in another's way.
 */
#include "game/traffic/car_ai_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/contact.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/traffic/car_ai_optimization_script.hpp"
#include "game/traffic/car_ai_stop_script.hpp"
#include "traffic_fixture.hpp"

namespace game::test {
namespace {

class CarAIScriptTest : public TrafficTest {
 protected:
  // Held by the fixture for the honking test, whose waiting lambda is written before the car
  // exists.
  CarAIScript* car_ = nullptr;
  // Something with that tag touching the car, as the physics reports it. A "Player" root gets its
  // collider on a child tagged "TruckBody", like the fire engines.
  void Touch(CarAIScript& car, const char* tag) {
    fc::GameObject* root = engine.CreateObject(std::string("Toucher") + tag);
    root->tag = tag;
    // The toucher stands 3 units toward negative x from the car, whatever the test's layout, and
    // it stays in the scene after the call.
    root->transform().SetPosition(car.transform().position() + glm::vec3(-3.0f, 0.0f, 0.0f));
    fc::Collider* collider = nullptr;
    if (std::string(tag) == "Player") {
      root->AddComponent<fc::Rigidbody>()->isKinematic = true;
      fc::GameObject* body = engine.CreateObject("Body");
      body->tag = "TruckBody";
      body->transform().SetParent(&root->transform(), false);
      collider = body->AddComponent<fc::BoxCollider>();
    } else {
      collider = root->AddComponent<fc::BoxCollider>();
    }
    fc::Contact contact;
    contact.otherCollider = collider;
    // The contact names the collider's own object. For a "Player" that is the "TruckBody" child,
    // so the car has to look further up to find the tagged root and its rigid body.
    contact.otherObject = &collider->gameObject();
    contact.points = {car.transform().position() + glm::vec3(-1.0f, 0.5f, 0.0f)};
    car.OnContactBegin(contact);
  }
  float Yaw(const CarAIScript& car) const { return car.transform().eulerAngles().y; }
};

TEST_F(CarAIScriptTest, APathIsItsChildrenInOrderReadLive) {
  MyWPSystem* path = Path({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  EXPECT_EQ(path->GetWPCount(), 3);
  EXPECT_EQ(path->GetWPoint(2), glm::vec3(10, 0, 10));
  path->transform().GetChild(2)->SetPosition({12, 0, 10});
  EXPECT_EQ(path->GetWPoint(2), glm::vec3(12, 0, 10)) << "positions are read from the waypoint objects";
}

TEST_F(CarAIScriptTest, TheLastWaypointLeadsBackToTheFirst) {
  MyWPSystem* path = Path({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}});
  // The car starts 1 unit short of waypoint 3, which is within reach, so the first frame moves it
  // on. Index 3 is the last of four, and the next one wraps to 0.
  CarAIScript* car = BareCar(path, 3, {20, 0, 1.0f});
  Frames(1);
  EXPECT_EQ(car->cWP, 0);
  EXPECT_EQ(Get<glm::vec3>(*car, "targetPosition"), glm::vec3(0, 0, 0));
}

// Within maxDistance the car takes the next waypoint and stands still for that frame; beyond it moves.
TEST_F(CarAIScriptTest, AWaypointCountsAsReachedWithinThreeUnits) {
  struct Case {
    float distance;
    bool advances;
  };
  for (Case c : {Case{2.9f, true}, Case{3.1f, false}}) {
    MyWPSystem* path = Path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    // The car stands c.distance short of waypoint 1 at z = 10. At 2.9 it starts at z = 7.1, takes
    // waypoint 2 and keeps its place for that frame; at 3.1 it starts at z = 6.9, keeps waypoint 1
    // and moves.
    CarAIScript* car = BareCar(path, 1, {0, 0, 10.0f - c.distance});
    const glm::vec3 before = car->transform().position();
    Frames(1);
    EXPECT_EQ(car->cWP, c.advances ? 2 : 1) << c.distance;
    EXPECT_EQ(car->transform().position() == before, c.advances) << c.distance;
    engine.Destroy(&car->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
}

TEST_F(CarAIScriptTest, ACarDrivesRoundItsPathTurningAndSpinningItsWheels) {
  MyWPSystem* path = Path({{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}});
  CarAIScript* car = Car(path, 0);
  ASSERT_NE(car, nullptr);
  fc::Transform* wheel = car->transform().Find("Wheels/WheelFL");
  ASSERT_NE(wheel, nullptr);
  const glm::quat rest = wheel->localRotation();
  Seconds(3.0);
  EXPECT_GT(car->transform().position().z, 10.0f) << "heads north for waypoint 1";
  EXPECT_NE(wheel->localRotation(), rest) << "the wheels turn";
  // With a wanted speed of 7 over 3 seconds, r should be near 21; the tolerance of 1 leaves room
  // for the start of the drive.
  EXPECT_NEAR(Get<float>(*car, "r"), 7.0f * 3.0f, 1.0f) << "r grows by the wanted speed";
  Seconds(3.0);
  EXPECT_EQ(car->cWP, 2);
  EXPECT_GT(car->transform().position().x, 5.0f) << "round the corner toward waypoint 2";
  EXPECT_NEAR(car->transform().position().y, 0.0f, 0.1f) << "on the ground";
}

// A car, the truck's body or the player ahead stops the car; anything else leaves it as it is, and a
// clear road gives the fixed probe speed.
TEST_F(CarAIScriptTest, TheProbeStopsForTrafficAndThePlayerOnly) {
  struct Case {
    const char* tag;
    float speed;
  };
  for (Case c :
       {Case{"CarAI", 0.0f}, Case{"TruckBody", 0.0f}, Case{"Player", 0.0f}, Case{"Untagged", 3.0f}}) {
    MyWPSystem* path = Straight();
    CarAIScript* car = Car(path, 0);
    Seconds(0.6);
    const glm::vec3 at = car->transform().position();
    fc::GameObject* blocker = Blocker(at + car->transform().forward() * 4.5f + glm::vec3(0, 1, 0), c.tag);
    // The 3 is a marker written after the blocker is in place. A probe that finds traffic turns it
    // into 0, while one that finds an untagged object must leave it at 3, which tells "left as it
    // is" from both a stop and a clear road.
    car->moveSpeed = 3.0f;
    Seconds(0.3);
    EXPECT_FLOAT_EQ(car->moveSpeed, c.speed) << c.tag;
    // The 0.3 s wait has room for one blocked probe, so wait is exactly 1 for the tags that stop
    // the car.
    EXPECT_EQ(car->wait, c.speed == 0.0f ? 1 : 0) << c.tag;
    engine.Destroy(blocker);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(car->moveSpeed, CarAIScript::kClearSpeed) << c.tag;
    engine.Destroy(&car->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
}

TEST_F(CarAIScriptTest, ABlockedCarHonksAtTheTwentyFifthProbeOfItsLifeAndNeverAgain) {
  MyWPSystem* path = Straight();
  auto untilWait = [&](int n) {
    // The frame limit, 30 s at 60 frames a second, keeps the test from hanging if the count never
    // gets there.
    for (int i = 0; i < 60 * 30; ++i) {
      if (car_->wait >= n) return;
      Frames(1);
    }
  };
  // The blocker is placed before the car, so that even the probe on the car's first frame is
  // blocked and counted.
  fc::GameObject* blocker = Blocker(path->GetWPoint(0) + glm::vec3(0, 1, 4.5f));
  car_ = Car(path, 0);
  // Twenty blocked probes, then the car goes back to the pool and comes out again: the count goes on.
  Frames(1);
  EXPECT_EQ(car_->wait, 1) << "the first probe runs on the first frame";
  // The first probe has already run, so 19 more intervals bring the count to 20; the extra 0.1 s
  // makes sure the last one has happened.
  Seconds(19 * CarAIScript::kProbeInterval + 0.1);
  EXPECT_EQ(car_->wait, 20);
  EXPECT_LT(car_->transform().position().z, 0.5f) << "stands behind the blocker";
  engine.Destroy(blocker);
  Frames(1);
  MySpawnManager::Despawn(&car_->gameObject());
  Seconds(1.0);
  EXPECT_EQ(car_->wait, 20) << "nothing blocks it in the pool";
  blocker = Blocker(path->GetWPoint(0) + glm::vec3(0, 1, 4.5f));
  // The same object is woken by hand, so wait can be followed across the pool. Position and
  // waypoint are set before Start1 gets the car going again, and the new blocker is already there,
  // so counting resumes at 21 and the horn is due on the fifth blocked probe from here.
  car_->gameObject().SetActive(true);
  car_->transform().SetPosition(path->GetWPoint(0) + glm::vec3(0, 1, 0));
  car_->cWP = 0;
  car_->Start1();
  untilWait(24);
  EXPECT_EQ(Horns(), 0);
  untilWait(25);
  EXPECT_EQ(Horns(), 1);
  untilWait(60);
  EXPECT_EQ(Horns(), 1) << "a clone honks once from its probes";
}

TEST_F(CarAIScriptTest, AHitStopsTheCarHonksAfterOneAndAHalfSecondsAndDrivesOnLevelled) {
  MyWPSystem* path = Straight(30);
  CarAIScript* car = Car(path, 0);
  Seconds(1.0);
  // Kept to compare with the speed after the stop, which has to be the one from before the hit.
  const float speed = car->moveSpeed;
  const double touched = engine.time().time();
  Touch(*car, "Player");
  EXPECT_TRUE(Get<bool>(*car, "startStopAI"));
  EXPECT_FLOAT_EQ(car->moveSpeed, 0.0f);
  EXPECT_FALSE(car->gameObject().GetComponent<fc::AudioSource>()->isPlaying()) << "the engine goes quiet";
  // Knocked askew by the hit.
  car->transform().SetEulerAngles({10.0f, 40.0f, 20.0f});
  // 1.4 s is just short of the horn's delay of 1.5 s, and the 0.2 s below takes the time to 1.6 s,
  // just past it.
  Seconds(1.4);
  EXPECT_EQ(Horns(), 0);
  Seconds(0.2);
  EXPECT_EQ(Horns(), 1);
  // Probes are skipped while the stop runs, so a clear road does not start it early.
  Seconds(8.3);
  EXPECT_FLOAT_EQ(car->moveSpeed, 0.0f);
  double restarted = -1.0;
  float yawBefore = 0.0f;
  // The stop lasts between 10 and 20 s, so the exact restart has to be searched for frame by
  // frame. The 660 frames are 11 s at 60 a second, which reaches to 20.9 s after the hit.
  // restarted stays at -1 until the car moves, so it also ends the loop.
  for (int i = 0; i < 60 * 11 && restarted < 0.0; ++i) {
    // Read before each frame, so that after the loop it holds the yaw from just before the
    // restart, which levelling has to keep.
    yawBefore = Yaw(*car);
    Frames(1);
    if (car->moveSpeed > 0.0f) restarted = engine.time().time();
  }
  ASSERT_GT(restarted, 0.0) << "drives on within 20 s";
  // The margin of 0.02 s is a little more than one frame, since the restart is only noticed at the
  // end of a frame.
  EXPECT_GE(restarted - touched, 10.0 - 0.02);
  EXPECT_LE(restarted - touched, 20.0 + 0.02);
  EXPECT_FLOAT_EQ(car->moveSpeed, speed) << "with the speed it had";
  EXPECT_FALSE(Get<bool>(*car, "startStopAI"));
  const glm::vec3 e = car->transform().eulerAngles();
  EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f) << "levelled";
  EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, yawBefore, 2.0f) << "to the yaw it had";
  EXPECT_TRUE(car->gameObject().GetComponent<fc::AudioSource>()->isPlaying());
  // A second touch while the first stop runs changes nothing; after it, a new one stops the car again.
  Touch(*car, "CarAI");
  EXPECT_TRUE(Get<bool>(*car, "startStopAI"));
}

TEST_F(CarAIScriptTest, OnlyCarsTheTruckAndThePlayerStopACar) {
  for (const char* tag : {"CarAI", "TruckBody", "Player", "Untagged", "Fire"}) {
    MyWPSystem* path = Straight();
    CarAIScript* car = Car(path, 0);
    Frames(2);
    Touch(*car, tag);
    const bool stops = std::string(tag) != "Untagged" && std::string(tag) != "Fire";
    EXPECT_EQ(Get<bool>(*car, "startStopAI"), stops) << tag;
    // aiCrush is not switched on in this test, so even a touch by the player gives the passing
    // stop and not the lasting one.
    EXPECT_FALSE(Get<bool>(*car, "stopCar")) << tag << ": no ram without the upgrade";
    engine.Destroy(&car->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
}

// With the speed upgrade the player's vehicle (its body on a child tagged "TruckBody", the rigid body
// on the root tagged "Player") wrecks a car: it flies off away from the side it was hit on, upward and
// forward, stays a free body, and its spawner is off for good.
TEST_F(CarAIScriptTest, ARamPushesTheCarAwayFromTheSideItWasHitOn) {
  manager->aiCrush = true;
  fc::GameObject* player = Player({0, 0, 0});
  // The player stays at x = 0 while the car drives at x = -4 or x = 4. Touch puts its toucher on
  // the negative side both times, so in the first round only the player's own position agrees with
  // the expected push toward negative x.
  for (float side : {-4.0f, 4.0f}) {
    MyWPSystem* path = Path({{side, 0, 5}, {side, 0, 40}});
    CarAIScript* car = Car(path, 0);
    auto* spawner = path->transform().GetChild(0)->gameObject().AddComponent<CarSpawnerScript>();
    car->carSpawnerScript = spawner;
    Seconds(1.0);
    // Level with the car along z, so the two are apart only sideways and the forward speed checked
    // later does not come from where the player stands.
    player->transform().SetPosition({0.0f, 0.0f, car->transform().position().z});
    // Effects outlive the car they came from, so one from the first round may still be around; the
    // checks therefore compare with the count before the hit.
    int wrecksBefore = 0;
    engine.ForEachObject([&](fc::GameObject& go) { wrecksBefore += go.name == "CarCrush"; });
    Touch(*car, "Player");
    int wrecks = 0;
    engine.ForEachObject([&](fc::GameObject& go) { wrecks += go.name == "CarCrush"; });
    EXPECT_EQ(wrecks, wrecksBefore + 1) << "the wreck effect where the car was hit";
    Touch(*car, "Player");
    wrecks = 0;
    engine.ForEachObject([&](fc::GameObject& go) { wrecks += go.name == "CarCrush"; });
    EXPECT_EQ(wrecks, wrecksBefore + 1) << "a wreck is rammed once";
    EXPECT_TRUE(Get<bool>(*car, "stopCar"));
    EXPECT_TRUE(Get<bool>(*car, "startStopAI"));
    EXPECT_TRUE(spawner->stopSpawn);
    EXPECT_FALSE(spawner->IsInvoking());
    auto* body = car->gameObject().GetComponent<fc::Rigidbody>();
    // The ram makes the body light and lifts its constraints, so the push can throw and tumble it.
    EXPECT_FLOAT_EQ(body->mass, 1.0f);
    EXPECT_EQ(body->constraints, fc::kFreezeNone);
    // The push shows in the velocity only once the physics has stepped.
    Frames(3);
    const glm::vec3 v = body->velocity();
    // Multiplying by side folds both directions into one check: at -4 the car must move at less
    // than -1.25 along x, at 4 at more than 1.25.
    EXPECT_GT(v.x * side, 5.0f) << "away from the vehicle, on the side it stood";
    EXPECT_GT(v.y, 2.0f) << "upward";
    EXPECT_GT(v.z, 5.0f) << "and forward";
    EXPECT_EQ(Horns(), 0) << "a rammed car does not honk";
    const glm::vec3 at = car->transform().position();
    Seconds(2.0);
    EXPECT_GT(glm::distance(car->transform().position(), at), 5.0f) << "a free body, not driving";
    engine.Destroy(&car->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
  // Counted from after the last ram, this wait covers the full life of the newest effect, so none
  // may be left.
  Seconds(CarAIScript::kCrushEffectSeconds);
  int wrecks = 0;
  engine.ForEachObject([&](fc::GameObject& go) { wrecks += go.name == "CarCrush"; });
  EXPECT_EQ(wrecks, 0) << "the wreck effects are gone once they have played";
}

// A clone that comes back from the pool drives as its template does: not a free body, not stopped.
TEST_F(CarAIScriptTest, ARammedOrStoppedCarComesBackFromThePoolAsANewCar) {
  manager->aiCrush = true;
  Player({0, 0, 0});
  // A car whose template holds its body upright, so that the ram's freeing of it shows.
  engine.resources().AddTemplateJson("UprightCar", R"({"name": "UprightCar", "tag": "CarAI",
    "components": [{"type": "Rigidbody", "mass": 100, "constraints": 40},
                   {"type": "BoxCollider", "size": [1.7, 1.4, 3.8], "center": [0, 0.7, 0]},
                   {"type": "AudioSource", "clip": "TestHorn1", "loop": true},
                   {"type": "CarAIScript"}],
    "children": [{"name": "Look", "components": [{"type": "MeshRenderer"}]},
                 {"name": "Watcher", "components": [{"type": "CarAIOptimizationScript"}]}]})");
  const fc::Asset<fc::Template> prefab = engine.resources().GetTemplate("UprightCar");
  ASSERT_TRUE(prefab);
  MyWPSystem* path = Straight(20);
  auto* spawner = path->transform().GetChild(0)->gameObject().AddComponent<CarSpawnerScript>();
  // The two ways differ in what they leave behind: a ram frees the body and makes it light, while
  // StopCar ends the probes and switches off the engine sound. Both must be undone when the clone
  // returns.
  for (const char* how : {"ram", "stop volume"}) {
    fc::GameObject* go =
        MySpawnManager::Spawn(prefab, path->GetWPoint(0) + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    CarAIScript* car = go->GetComponent<CarAIScript>();
    // Path, waypoint and spawner are given before Start1, which sets the car going with them.
    car->wp = path;
    car->cWP = 0;
    car->carSpawnerScript = spawner;
    car->Start1();
    Seconds(1.0);
    if (std::string(how) == "ram")
      Touch(*car, "Player");
    else
      car->StopCar();
    Seconds(0.5);
    MySpawnManager::Despawn(go);
    Frames(1);
    fc::GameObject* again =
        MySpawnManager::Spawn(prefab, path->GetWPoint(2) + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    ASSERT_EQ(again, go) << how << ": the pool hands out the same clone";
    // Only the waypoint is given anew. The path is still the one from the first drive, so the car
    // has to go on with it from waypoint 2.
    car->cWP = 2;
    car->Start1();
    auto* body = go->GetComponent<fc::Rigidbody>();
    EXPECT_FALSE(Get<bool>(*car, "stopCar")) << how;
    EXPECT_FALSE(Get<bool>(*car, "startStopAI")) << how;
    EXPECT_EQ(body->constraints, fc::kFreezeRotationX | fc::kFreezeRotationZ) << how;
    // The ram left a mass of 1; the expected mass comes from the manager.
    EXPECT_FLOAT_EQ(body->mass, manager->carAIMass) << how;
    EXPECT_TRUE(go->GetComponent<fc::AudioSource>()->enabled()) << how;
    const float z = go->transform().position().z;
    Seconds(2.0);
    EXPECT_GT(go->transform().position().z, z + 5.0f) << how << ": drives";
    // Set 6 units ahead of a moving car, so within the second the car comes up to it and a probe
    // has to stop it. That shows the probes were started again after the pool.
    Blocker(go->transform().position() + go->transform().forward() * 6.0f + glm::vec3(0, 1, 0));
    Seconds(1.0);
    EXPECT_FLOAT_EQ(car->moveSpeed, 0.0f) << how << ": and probes again";
    MySpawnManager::Despawn(go);
    Frames(1);
  }
}

TEST_F(CarAIScriptTest, TheRollFixLevelsOnlyMoreThanFiveDegreesOfRoll) {
  struct Case {
    float roll;
    float after;
  };
  MyWPSystem* path = Straight();
  // Roll is read from 0 to 360, so 354 means 6 degrees the other way and is levelled, while 356
  // means 4 degrees and is left alone. The limit thus holds on both sides.
  for (Case c : {Case{4.0f, 4.0f}, Case{6.0f, 0.0f}, Case{354.0f, 0.0f}, Case{356.0f, 356.0f}}) {
    CarAIScript* car = BareCar(path, 1, {0, 0, 0});
    // No steering, so only the roll fix touches the rotation.
    car->rotationSpeed = 0.0f;
    car->transform().SetEulerAngles({3.0f, 30.0f, c.roll});
    // Just over one second, enough for the fix to run once.
    Seconds(1.05);
    const glm::vec3 e = car->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), c.after, 0.01f) << c.roll;
    EXPECT_NEAR(e.y, 30.0f, 0.01f) << c.roll << ": keeps its yaw";
    EXPECT_NEAR(e.x, 3.0f, 0.01f) << c.roll << ": and its pitch";
    engine.Destroy(&car->gameObject());
    Frames(1);
  }
}

TEST_F(CarAIScriptTest, TheRollFixRunsEverySecondUntilTheCarLeavesTheRoad) {
  MyWPSystem* path = Straight();
  CarAIScript* car = BareCar(path, 1, {0, 0, 0});
  car->rotationSpeed = 0.0f;
  // The fix has run at 1 s and 2 s when the car is tilted at 2.5 s. It is level again at 3.1 s, so
  // the third run did it, which shows that the fix repeats.
  Seconds(2.5);
  car->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  Seconds(0.6);
  EXPECT_NEAR(car->transform().eulerAngles().z, 0.0f, 0.01f);
  car->gameObject().SetActive(false);
  // The run due at about 4 s finds the car inactive and ends the chain. The tilt comes only after
  // that, and the next 2 s would hold two more runs if the chain were still going.
  Seconds(1.1);
  car->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  Seconds(2.0);
  EXPECT_NEAR(car->transform().eulerAngles().z, 30.0f, 0.01f) << "a car in the pool ends its chain";
}

TEST_F(CarAIScriptTest, AGarageCarStartsOnTheFirstPathAtItsFirstWaypointAndIgnoresCollisions) {
  // Ramming is switched on so that the touch below would wreck an ordinary car; a garage car must
  // ignore it all the same.
  manager->aiCrush = true;
  MyWPSystem* first = Path({{5, 0, 5}, {5, 0, 25}, {25, 0, 25}}, "Showroom");
  Path({{-50, 0, 0}, {-50, 0, 20}}, "Other");
  fc::GameObject* go = engine.CreateObject("DisplayCar");
  // Inactive while it is being set up, so that the script starts only once garageAi and the
  // waypoint are in place.
  go->SetActive(false);
  auto* car = go->AddComponent<CarAIScript>();
  car->garageAi = true;
  // A wrong start on purpose: the garage car has to go back to waypoint 0. Standing exactly on it
  // counts as reaching it, so after one frame the index is 1.
  car->cWP = 2;
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(car->wp.get(), first);
  EXPECT_EQ(go->transform().position(), glm::vec3(5, 0, 5)) << "placed exactly on waypoint 0";
  EXPECT_EQ(car->cWP, 1) << "reached at once";
  EXPECT_FLOAT_EQ(car->moveSpeed, CarAIScript::kClearSpeed) << "the probe sets the speed";
  Touch(*car, "Player");
  EXPECT_FALSE(Get<bool>(*car, "startStopAI"));
  EXPECT_FALSE(Get<bool>(*car, "stopCar"));
  Seconds(2.0);
  EXPECT_GT(go->transform().position().z, 12.0f) << "drives round the path";
}

TEST_F(CarAIScriptTest, TheBodyIsPaintedOnceFromItsList) {
  MyWPSystem* path = Straight();
  CarAIScript* car = Car(path, 0);
  fc::MeshRenderer* core = car->colorBody.get();
  ASSERT_NE(core, nullptr);
  const glm::vec4 coreColor = core->color;
  Frames(1);
  std::vector<fc::MeshRenderer*> parts = core->gameObject().GetComponentsInChildren<fc::MeshRenderer>(true);
  const glm::vec4 paint = parts[1]->color;
  EXPECT_NE(std::find(car->colorList.begin(), car->colorList.end(), paint), car->colorList.end());
  EXPECT_EQ(core->color, coreColor) << "material 0 stays";
  // Index 0 is left out as the core, which keeps its color; the other parts must all share one
  // paint, not a color each.
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_EQ(parts[i]->color, paint) << parts[i]->gameObject().name;
  // Without a list, each channel is drawn at random.
  MyWPSystem* other = Straight();
  fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate("TrafficVan"));
  auto* van = go->GetComponent<CarAIScript>();
  // Emptied before Start1 and the first frame, because the body is painted only once and a later
  // change would not show.
  van->colorList.clear();
  van->wp = other;
  van->Start1();
  Frames(1);
  const glm::vec4 drawn =
      van->colorBody->gameObject().GetComponentsInChildren<fc::MeshRenderer>(true)[1]->color;
  EXPECT_FLOAT_EQ(drawn.a, 1.0f);
  EXPECT_NE(glm::vec3(drawn), glm::vec3(0.8f, 0.8f, 0.8f));
}

TEST_F(CarAIScriptTest, AStopVolumeStopsACarForGoodAndAnUnseenCarLeavesTheRoad) {
  fc::GameObject* player = Player({0, 0, 40});
  // The camera stands at z = -10 and looks along positive z, so a car stopping near the volume at
  // z = 20 is in view, while one at z = -30 is 20 units behind it.
  MainCamera({0, 3, -10})->transform().SetRotation(glm::quat(1, 0, 0, 0));
  fc::GameObject* volume = engine.CreateObject("Stop");
  volume->transform().SetPosition({0, 1, 20});
  // Kept inactive until the trigger, its size and the mesh are there, so the stop script finds
  // them when it starts.
  volume->SetActive(false);
  volume->AddComponent<fc::BoxCollider>()->isTrigger = true;
  volume->GetComponent<fc::BoxCollider>()->size = {9, 2, 1};
  auto* mesh = volume->AddComponent<fc::MeshRenderer>();
  volume->AddComponent<CarAIStopScript>();
  volume->SetActive(true);
  Frames(1);
  EXPECT_FALSE(mesh->enabled()) << "the volume's mesh is only shown while laying out the scene";

  // In the camera's view: the car stays where it stopped.
  MyWPSystem* path = Straight(8);
  CarAIScript* seen = Car(path, 0);
  Seconds(4.0);
  EXPECT_TRUE(Get<bool>(*seen, "stopCar"));
  EXPECT_TRUE(seen->gameObject().activeSelf());
  EXPECT_FALSE(seen->IsInvoking()) << "no more probes or roll fixes";
  EXPECT_FALSE(seen->gameObject().GetComponent<fc::AudioSource>()->enabled());
  auto* watcher = seen->gameObject().GetComponentInChildren<CarAIOptimizationScript>();
  EXPECT_FALSE(watcher->IsInvoking()) << "and no removal by distance, though the player is far";
  const glm::vec3 at = seen->transform().position();
  // The player is now far beyond the stopped car. With the watcher's timer ended, the 2.5 s that
  // follow must leave the car where it is.
  player->transform().SetPosition({0, 0, 300});
  Seconds(2.5);
  EXPECT_LT(glm::distance(seen->transform().position(), at), 0.5f);

  // Behind the camera: the car leaves the road at once.
  MyWPSystem* behind = Path({{0, 0, -40}, {0, 0, -20}, {0, 0, 0}});
  fc::GameObject* stop2 = engine.Instantiate(engine.resources().GetTemplate("TrafficPickup"));
  stop2->transform().SetPosition({0, 0.1f, -30});
  auto* unseen = stop2->GetComponent<CarAIScript>();
  unseen->wp = behind;
  unseen->cWP = 1;
  unseen->Start1();
  Frames(2);
  // Called directly instead of through a volume. No frame runs before the check, so the car has to
  // be switched off within the call itself.
  unseen->StopCar();
  EXPECT_FALSE(stop2->activeSelf());
}

}  // namespace
}  // namespace game::test
