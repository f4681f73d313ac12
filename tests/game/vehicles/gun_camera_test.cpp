#include <cmath>

#include <gtest/gtest.h>

#include "game/core/my_game_saver.hpp"
#include "game/vehicles/gun_camera.hpp"
#include "game/vehicles/ladder_camera.hpp"
#include "game/vehicles/tool_fixture.hpp"

namespace game::test {
namespace {

// The follow cameras of the cannon and ladder modes, on a camera object enabled as the camera manager
// enables them, behind a vehicle turned 90 degrees to the right.
class ToolCameraTest : public ToolTest {
 protected:
  ToolCameraTest() {
    Vehicle("FireEngine_2", 90.0f);
    gun = &Cannon();
    ladder = &Ladder();
    camera = engine.CreateObject("MainCamera");
    Frames(1);
  }
  // Horizontal distance from the camera to a point, and whether the camera looks straight at it.
  float Horizontal(glm::vec3 p) const {
    const glm::vec3 d = p - camera->transform().position();
    return std::hypot(d.x, d.z);
  }
  float Facing(glm::vec3 p) const {
    return glm::dot(camera->transform().forward(), glm::normalize(p - camera->transform().position()));
  }

  GunScript* gun = nullptr;
  LadderScript* ladder = nullptr;
  fc::GameObject* camera = nullptr;
};

TEST_F(ToolCameraTest, CannonCameraStartsBehindTheVehicleAndFollowsAPointUnderTheNozzle) {
  auto* follow = camera->AddComponent<GunCamera>();
  follow->positionList = {{0, 0, 0}, {0.0f, -1.0f, 2.0f}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  MyGameSaver::SetPlayerCCar(1);
  Frames(1);
  fc::Transform* target = gun->bulletSpawnPoint->Find("GunCameraTarget");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->localPosition(), glm::vec3(0.0f, -1.0f, 2.0f));
  // Placed at the vehicle's local (0, 4.5, -12): with the vehicle facing +X that is 12 units toward -X.
  const float startHeight = 4.5f;
  EXPECT_NEAR(camera->transform().position().y, startHeight, 1e-3f);

  gun->SetGun();
  Axis("Horizontal", 1.0f);
  Seconds(3.0);
  Axis("Horizontal", 0.0f);
  Seconds(4.0);
  // Settled: ten units behind the target along its yaw, still at the height it was placed at.
  EXPECT_NEAR(Horizontal(target->position()), 10.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().position().y, startHeight, 1e-3f);
  EXPECT_GT(Facing(target->position()), 0.9999f);
  EXPECT_NEAR(std::remainder(camera->transform().eulerAngles().y - target->eulerAngles().y, 360.0f), 0.0f,
              0.5f);
}

TEST_F(ToolCameraTest, LadderCameraRidesOnTheFirstSection) {
  camera->AddComponent<LadderCamera>();
  Frames(1);
  fc::Transform* target = ladder->aTransform->Find("LadderCameraTarget");
  ASSERT_NE(target, nullptr);
  EXPECT_NEAR(glm::distance(target->localPosition(), glm::vec3(0.0f, 1.5f, 3.0f)), 0.0f, 1e-4f);
  ladder->SetLadder();
  Hold("LadderWButton", true);
  Seconds(2.0);
  Hold("LadderWButton", false);
  Seconds(3.0);
  EXPECT_NEAR(target->localPosition().z, 3.0f, 1e-4f);
  EXPECT_NEAR(Horizontal(target->position()), 10.0f, 1e-3f);
  EXPECT_GT(Facing(target->position()), 0.9999f);
}

}  // namespace
}  // namespace game::test
