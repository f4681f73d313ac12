// What the autopilot counts as standing in a walker's way.
#include "game/autopilot/world_footprints.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/resources.hpp"
#include "game/core/game_fixture.hpp"
#include "game/vehicles/player_car.hpp"

namespace game::test {
namespace {

class WorldFootprintsTest : public GameTest {
 protected:
  // The names of the objects whose solids were read.
  static std::set<std::string> Names(const WorldFootprints& world) {
    std::set<std::string> names;
    for (const WorldFootprints::Shape& shape : world.solids())
      if (shape.object) names.insert(shape.object->name);
    return names;
  }
};

// A broken door's pieces lie in its doorway: counted as solid, they closed the way through it, and the
// firefighter carrying a civilian out of that room was sent the other way, into the parked truck.
TEST_F(WorldFootprintsTest, VehiclesStandInTheWayButLooseDoorPiecesDoNot) {
  fc::Resources& res = engine.resources();
  fc::GameObject* wall = engine.CreateObject("Wall");
  wall->transform().SetPosition({0, 1, 0});
  wall->AddComponent<fc::BoxCollider>()->size = {4, 2, 0.2f};
  fc::GameObject* truck = engine.CreateObject("Truck");
  truck->transform().SetPosition({10, 0, 0});
  truck->AddComponent<fc::Rigidbody>()->isKinematic = true;
  truck->AddComponent<PlayerCar>();
  fc::GameObject* body = engine.CreateObject("TruckBody");
  body->transform().SetParent(&truck->transform(), false);
  body->AddComponent<fc::BoxCollider>()->size = {2.5f, 2, 7};
  engine.Instantiate(res.GetTemplate("TrafficPickup"), glm::vec3(-10, 0, 0));
  engine.Instantiate(res.GetTemplate("DoorPieces"), glm::vec3(0, 0, 3));
  Frames(1);

  const std::set<std::string> walking =
      Names(WorldFootprints::Read(engine, WorldFootprints::Vehicles::Include));
  EXPECT_TRUE(walking.count("Wall"));
  EXPECT_TRUE(walking.count("TruckBody"));
  EXPECT_TRUE(walking.count("TrafficPickup"));
  for (const std::string& name : walking) EXPECT_EQ(name.rfind("Piece", 0), std::string::npos) << name;

  const std::set<std::string> driving =
      Names(WorldFootprints::Read(engine, WorldFootprints::Vehicles::Leave));
  EXPECT_EQ(driving, std::set<std::string>{"Wall"});
}

}  // namespace
}  // namespace game::test
