#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "vehicle_fixture.hpp"

namespace game::test {
namespace {

class VillageRoadsTest : public VehicleTest {
 protected:
  VillageRoadsTest() {
    Ground();
    roads = engine.Instantiate(engine.resources().GetTemplate("VillageRoads"));
  }
  fc::GameObject* roads = nullptr;
};

// The inner footway of the north road is a 15 cm kerb across the truck's path; the truck rolls up onto
// it and down again onto the road.
TEST_F(VillageRoadsTest, AFireEngineClimbsTheKerbs) {
  ASSERT_NE(roads, nullptr) << engine.resources().lastError().message;
  fc::Transform* footway = roads->transform().Find("Footways/NorthInnerE");
  ASSERT_NE(footway, nullptr);
  ASSERT_NE(footway->gameObject().GetComponent<fc::BoxCollider>(), nullptr);
  PlayerCar* car = Truck(1, {40.0f, 1.0f, 70.0f});
  Seconds(1.0);
  const float onRoad = car->transform().position().y;
  MyCarInput::y = 0.5f;
  float highest = onRoad;
  for (int i = 0; i < 900 && car->transform().position().z < 88.0f; ++i) {
    Frames(1);
    if (car->transform().position().z > 80.0f && car->transform().position().z < 82.0f)
      highest = std::max(highest, car->transform().position().y);
  }
  EXPECT_GT(car->transform().position().z, 88.0f) << "over the footway onto the north road";
  EXPECT_GT(highest - onRoad, 0.08f) << "rode up on the footway";
}

// Buildings are solid: a truck driven at a house front stops at its wall.
TEST_F(VillageRoadsTest, BuildingsStopATruck) {
  ASSERT_NE(roads, nullptr);
  fc::Transform* house = roads->transform().Find("Town/NorthEastHouse2");
  ASSERT_NE(house, nullptr);
  ASSERT_NE(house->gameObject().GetComponent<fc::BoxCollider>(), nullptr);
  const glm::vec3 front = house->position();
  PlayerCar* car = Truck(2, {front.x, 1.0f, 86.0f});
  Seconds(1.0);
  MyCarInput::y = 1.0f;
  Seconds(8.0);
  EXPECT_LT(car->transform().position().z, 97.0f - 2.5f) << "stopped at the front wall";
  EXPECT_GT(car->transform().position().z, 88.0f) << "and got there";
}

}  // namespace
}  // namespace game::test
