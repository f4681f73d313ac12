#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "game/vehicles/player_car.hpp"
#include "vehicle_fixture.hpp"

namespace game::test {
namespace {

class FireEngineTemplatesTest : public VehicleTest {};

// Every fire engine of the garage: what the rest of the game finds on it.
TEST_F(FireEngineTemplatesTest, EachTruckCarriesWhatTheGameLooksFor) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("FireEngine_" + std::to_string(n));
    PlayerCar* car = Truck(n, {20.0f * n, 1.0f, 0.0f});
    ASSERT_NE(car, nullptr) << engine.resources().lastError().message;
    fc::GameObject& go = car->gameObject();

    // The world bootstrap reads the vehicle index from the name, the ladder the cannon-on-turntable
    // trucks from a 4 or 5 in it.
    EXPECT_EQ(MyGameManager::VehicleIndexFromName(go.name), n - 1);
    bool cannonOnLadder = go.name.find_first_of("45") != std::string::npos;
    EXPECT_EQ(cannonOnLadder, n == 4 || n == 5);
    EXPECT_EQ(go.tag, "Player");

    auto* physics = go.GetComponent<fc::VehiclePhysics>();
    ASSERT_NE(physics, nullptr);
    ASSERT_NE(go.GetComponent<fc::Rigidbody>(), nullptr);
    EXPECT_EQ(physics->wheelTransforms.size(), physics->wheelPositions.size());
    for (auto& wheel : physics->wheelTransforms) EXPECT_TRUE(wheel);

    fc::Transform* body = go.transform().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject().tag, "TruckBody");
    EXPECT_NE(body->gameObject().GetComponent<fc::BoxCollider>(), nullptr);

    EXPECT_TRUE(car->rulCamPosition);
    EXPECT_TRUE(car->bumperCamera);
    EXPECT_TRUE(car->manModel);
    for (auto* light : {&car->frontLights, &car->backLights, &car->stopLights, &car->lSiren, &car->rSiren}) {
      ASSERT_TRUE(*light);
      EXPECT_FALSE((*light)->activeSelf()) << (*light)->name << " starts off";
    }
    EXPECT_NE(go.transform().Find("LadderBase/Turntable/SectionA/SectionC/SectionD/SectionF/Nozzle"),
              nullptr);
    EXPECT_NE(go.transform().Find("Turret/Nozzle"), nullptr);
    fc::Transform* turntable = go.transform().Find("LadderBase/Turntable");
    ASSERT_NE(turntable, nullptr);
    EXPECT_NE(turntable->gameObject().GetComponent<LadderScript>(), nullptr);
  }
}

// Each truck drives off under full gas and stops again on the brake; the bigger ones are faster.
TEST_F(FireEngineTemplatesTest, EachTruckDrivesAndStops) {
  Ground();
  float topSpeed[6] = {};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("FireEngine_" + std::to_string(n));
    PlayerCar* car = Truck(n, {25.0f * (n - 3), 1.0f, -100.0f});
    ASSERT_NE(car, nullptr);
    MyCarInput::y = 0.0f;
    MyCarInput::h = 0.0f;
    Seconds(1.0);
    const glm::vec3 start = car->transform().position();
    EXPECT_LT(std::abs(car->transform().forward().y), 0.03f) << "stands level";
    MyCarInput::y = 1.0f;
    Seconds(6.0);
    topSpeed[n] = PlayerCar::vehiclePhysics->speed();
    EXPECT_GT(topSpeed[n], 40.0f);
    EXPECT_GT(car->transform().position().z - start.z, 40.0f) << "drives forwards";
    EXPECT_NEAR(car->transform().position().x, start.x, 1.0f) << "runs straight";
    // Brake until nearly stopped (held at a standstill the pedal would reverse), then the handbrake.
    MyCarInput::y = -1.0f;
    for (int i = 0; i < 600 && PlayerCar::vehiclePhysics->speed() > 5.0f; ++i) Frames(1);
    EXPECT_LT(PlayerCar::vehiclePhysics->speed(), 5.0f) << "brakes within ten seconds";
    MyCarInput::y = 0.0f;
    MyCarInput::h = 1.0f;
    Seconds(2.0);
    EXPECT_LT(PlayerCar::vehiclePhysics->speed(), 1.0f);
    car->gameObject().SetActive(false);
  }
  EXPECT_GT(topSpeed[5], topSpeed[1]);
}

}  // namespace
}  // namespace game::test
