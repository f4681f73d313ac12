#include "game/traffic/car_spawner_script.hpp"

#include <gtest/gtest.h>

#include "engine/scene/contact.hpp"
#include "game/missions/destination_point_script.hpp"
#include "game/traffic/car_ai_optimization_script.hpp"
#include "game/traffic/car_wp_spawner.hpp"
#include "traffic_fixture.hpp"

namespace game::test {
namespace {

class CarSpawnerTest : public TrafficTest {
 protected:
  // A path along +x with one spawner on its second waypoint, at the origin; the camera starts `d`
  // units away along z.
  CarSpawnerScript* Spawner(float d) {
    camera = MainCamera({0, 0, d});
    path = Path({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    spawner = path->transform().GetChild(1)->gameObject().AddComponent<CarSpawnerScript>();
    Frames(1);
    return spawner;
  }
  std::vector<CarAIScript*> Cars() { return engine.FindObjectsOfType<CarAIScript>(); }

  fc::Camera* camera = nullptr;
  MyWPSystem* path = nullptr;
  CarSpawnerScript* spawner = nullptr;
};

// The ring is 35 to 50 units from the camera, both bounds left out.
TEST_F(CarSpawnerTest, ACarSpawnsOnlyInTheRingAroundTheCamera) {
  struct Case {
    float d;
    bool spawns;
  };
  for (Case c : {Case{30, false}, Case{35, false}, Case{35.5f, true}, Case{40, true}, Case{49.5f, true},
                 Case{50, false}, Case{60, false}}) {
    Spawner(c.d);
    EXPECT_EQ(Cars().size(), c.spawns ? 1u : 0u) << c.d;
    EXPECT_FLOAT_EQ(Get<float>(*spawner, "d"), c.d);
    EXPECT_EQ(Get<bool>(*spawner, "activeAI"), c.spawns) << c.d;
    EXPECT_EQ(spawner->IsInvoking(), !c.spawns) << c.d << ": a spawner that owns a car stops testing";
    for (CarAIScript* car : Cars()) engine.Destroy(&car->gameObject());
    engine.Destroy(&camera->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
}

TEST_F(CarSpawnerTest, TheSpawnedCarStartsAtItsWaypointOnThePathOfTheSpawner) {
  Spawner(40);
  ASSERT_EQ(Cars().size(), 1u);
  CarAIScript* car = Cars()[0];
  EXPECT_EQ(car->wp.get(), path);
  EXPECT_EQ(car->carSpawnerScript.get(), spawner);
  EXPECT_EQ(car->cWP, 2) << "waypoint 1, reached at once";
  Seconds(2.0);
  EXPECT_GT(car->transform().position().x, 8.0f) << "drives along the path";
}

// The farther the camera, the rarer the test: d / 250 seconds, within 0.25 and 10.
TEST_F(CarSpawnerTest, TheNextTestComesSoonerTheCloserTheCamera) {
  struct Case {
    float d;
    double interval;
  };
  for (Case c : {Case{30, 0.25}, Case{62.5f, 0.25}, Case{1000, 4.0}, Case{2500, 10.0}, Case{5000, 10.0}}) {
    Spawner(c.d);
    camera->transform().SetPosition({0, 0, 40});
    const double tested = engine.time().time();
    while (Cars().empty() && engine.time().time() < tested + 12.0) Frames(1);
    EXPECT_NEAR(engine.time().time() - tested, c.interval, 1.5 / 60.0) << c.d;
    for (CarAIScript* car : Cars()) engine.Destroy(&car->gameObject());
    engine.Destroy(&camera->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
}

// A traffic car under the spawner, 1 unit off it along the world's axes, or up to 7 units up or down
// its path takes the place; every probe but the middle one says so in the one debug line the traffic
// writes.
TEST_F(CarSpawnerTest, ACarUnderAnyOfTheFiveProbePointsTakesThePlace) {
  struct Case {
    glm::vec3 offset;
    const char* tag;
    bool free;
    int logLines;
    glm::vec3 size{0.3f, 1.0f, 0.3f};
  };
  // A hatchback lying along the road.
  const glm::vec3 car{3.8f, 1.0f, 1.7f};
  const Case cases[] = {
      {{0, 0, 0}, "CarAI", false, 0},
      {{0, 0, 1}, "CarAI", false, 1},
      {{0, 0, -1}, "CarAI", false, 1},
      {{-1, 0, 0}, "CarAI", false, 1},
      {{1, 0, 0}, "CarAI", false, 1},
      {{1.6f, 0, 0}, "CarAI", true, 0},
      {{0, 0, 0}, "Untagged", true, 0},
      {{0, 0, 0}, "TruckBody", true, 0},
      // Up and down the road, which runs along x here, following the path: a car whose middle stands a
      // few units away would overlap the new one. Off to the side of the road it does not.
      {{3.5f, 0, 0}, "CarAI", false, 1, car},
      {{-8.5f, 0, 0}, "CarAI", false, 1, car},
      {{9.5f, 0, 0}, "CarAI", true, 0, car},
      {{0, 0, 3.5f}, "CarAI", true, 0, {1.7f, 1.0f, 3.8f}},
  };
  for (const Case& c : cases) {
    const int before = LogLines();
    fc::GameObject* blocker = Blocker(c.offset + glm::vec3(0, 0.5f, 0), c.tag, c.size);
    Spawner(40);
    EXPECT_EQ(Cars().size(), c.free ? 1u : 0u) << c.offset.x << "," << c.offset.z << " " << c.tag;
    EXPECT_EQ(spawner->IsInvoking(), !c.free) << "tests again";
    EXPECT_EQ(LogLines() - before, c.logLines) << c.offset.x << "," << c.offset.z;
    for (CarAIScript* spawned : Cars()) engine.Destroy(&spawned->gameObject());
    engine.Destroy(blocker);
    engine.Destroy(&camera->gameObject());
    engine.Destroy(&path->gameObject());
    Frames(1);
  }
  for (const auto& e : engine.events().events()) {
    if (e.kind == "log") {
      EXPECT_EQ(e.name, "CarAI");
    }
  }
}

// A car farther than 65 from the player's vehicle goes back to the pool at its next once-a-second test
// and its spawner tests at once; at 64 it stays.
TEST_F(CarSpawnerTest, ACarFartherThanTheDespawnDistanceIsRemovedAndReplaced) {
  fc::GameObject* player = Player({0, 0, 0});
  // A blocker down the road stops the car, once it has settled on its wheels.
  Blocker({25.0f, 1, 0}, "CarAI", {0.5f, 2, 2});
  Spawner(40);
  ASSERT_EQ(Cars().size(), 1u);
  CarAIScript* car = Cars()[0];
  auto* watcher = car->gameObject().GetComponentInChildren<CarAIOptimizationScript>();
  Seconds(4.0);
  const glm::vec3 at = watcher->transform().position();
  player->transform().SetPosition(at + glm::vec3(0, 0, 64));
  Seconds(2.0);
  EXPECT_TRUE(car->gameObject().activeSelf()) << "64 units away it stays";
  // The camera leaves the ring, so the spawner's test after the removal finds nothing to do.
  camera->transform().SetPosition({0, 0, 500});
  player->transform().SetPosition(at + glm::vec3(0, 0, 66));
  Seconds(1.0);
  EXPECT_FALSE(car->gameObject().activeSelf()) << "66 units away it is removed";
  EXPECT_TRUE(spawner->IsInvoking()) << "the spawner tests again";
  EXPECT_FLOAT_EQ(Get<float>(*spawner, "d"), 500.0f) << "at once";
  // Back in the ring, the spawner takes the same clone from the pool again.
  camera->transform().SetPosition({0, 0, 40});
  player->transform().SetPosition({0, 0, 0});
  Seconds(2.1);
  EXPECT_TRUE(car->gameObject().activeSelf());
  EXPECT_EQ(Cars().size(), 1u);
}

TEST_F(CarSpawnerTest, AfterTheArrivalNoSpawnerSpawnsAndTheCarsLeaveOneByOne) {
  fc::GameObject* player = Player({0, 0, 0});
  camera = MainCamera({15, 0, 38});
  path = Path({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}});
  for (int i : {1, 4}) path->transform().GetChild(i)->gameObject().AddComponent<CarSpawnerScript>();
  Blocker({60, 1, 0}, "CarAI", {1, 2, 2});
  Frames(1);
  ASSERT_EQ(Cars().size(), 2u);
  // The truck reaches the destination point.
  fc::GameObject* dp = engine.CreateObject("DestinationPoint");
  dp->AddComponent<fc::BoxCollider>()->isTrigger = true;
  auto* point = dp->AddComponent<DestinationPointScript>();
  Frames(1);
  fc::GameObject* truckBody = engine.CreateObject("Body");
  truckBody->tag = "TruckBody";
  fc::Contact contact;
  contact.otherCollider = truckBody->AddComponent<fc::BoxCollider>();
  contact.otherObject = truckBody;
  point->OnTriggerEnter(contact);
  for (CarSpawnerScript* s : engine.FindObjectsOfType<CarSpawnerScript>()) {
    EXPECT_TRUE(s->stopSpawn);
    EXPECT_FALSE(s->IsInvoking());
  }
  // The player drives off west: the car farther out goes first, each leaves for good.
  std::vector<CarAIScript*> cars = Cars();
  const float firstX = std::max(cars[0]->transform().position().x, cars[1]->transform().position().x);
  player->transform().SetPosition({firstX - 65.5f, 0, 0});
  Seconds(1.05);
  EXPECT_EQ(Cars().size(), 1u);
  player->transform().SetPosition({-200, 0, 0});
  Seconds(1.05);
  EXPECT_EQ(Cars().size(), 0u);
  Seconds(5.0);
  EXPECT_EQ(Cars().size(), 0u) << "the watchers' calls to the spawners do nothing";
  for (CarSpawnerScript* s : engine.FindObjectsOfType<CarSpawnerScript>()) EXPECT_FALSE(s->IsInvoking());
}

TEST_F(CarSpawnerTest, StopSpawnSwitchesASpawnerOffForGood) {
  Spawner(30);
  EXPECT_TRUE(spawner->IsInvoking());
  spawner->StopSpawn();
  EXPECT_TRUE(spawner->stopSpawn);
  EXPECT_FALSE(spawner->IsInvoking());
  camera->transform().SetPosition({0, 0, 40});
  spawner->CheckAI();
  Seconds(1.0);
  EXPECT_TRUE(Cars().empty());
  EXPECT_FALSE(spawner->IsInvoking());
}

// Every cInterval-th waypoint gets a spawner, counting from the path's first: none on waypoint 0.
TEST_F(CarSpawnerTest, SpawnersSitOnEveryCIntervalthWaypoint) {
  struct Case {
    int interval, waypoints;
    std::vector<int> with;
  };
  for (const Case& c : {Case{4, 10, {4, 8}}, Case{4, 4, {}}, Case{3, 10, {3, 6, 9}}, Case{0, 5, {0}}}) {
    manager->cInterval = c.interval;
    std::vector<glm::vec3> points;
    for (int i = 0; i < c.waypoints; ++i) points.push_back({1000.0f + 10.0f * i, 0, 0});
    MyWPSystem* p = Path(points);
    p->gameObject().AddComponent<CarWPSpawner>();
    Frames(1);
    std::vector<int> with;
    for (int i = 0; i < c.waypoints; ++i)
      if (p->transform().GetChild(i)->gameObject().GetComponent<CarSpawnerScript>()) with.push_back(i);
    EXPECT_EQ(with, c.with) << "cInterval " << c.interval;
    engine.Destroy(&p->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
