// The main camera's modes: the drive views that the camera button cycles, the cannon, ladder and
// on-foot switches, the chase camera's follow and the helicopter's orbit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/touch_controls.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/start_mission_camera.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/chase_camera.hpp"
#include "game/vehicles/gun_camera.hpp"
#include "game/vehicles/ladder_camera.hpp"
#include "game/vehicles/orbit_camera.hpp"
#include "game/vehicles/player_car.hpp"
#include "vehicle_fixture.hpp"

namespace game::test {
namespace {

// A main camera object composed as in the world scenes, with a mission to start.
class CameraModesTest : public VehicleTest {
 protected:
  // Builds the camera from an in-memory template, so its seven components are created together as
  // one object. The components that several tests read are cached here; the gun and ladder cameras
  // are looked up where a test needs them.
  void MainCamera() {
    mission = engine.CreateObject("Mission")->AddComponent<MissionScript>();
    engine.resources().AddTemplateJson("TestMainCamera", R"({"name": "Main Camera", "components": [
        {"type": "Camera"}, {"type": "CameraManager"}, {"type": "StartMissionCamera"},
        {"type": "ChaseCamera"}, {"type": "OrbitCamera"}, {"type": "GunCamera"},
        {"type": "LadderCamera"}]})");
    camera = engine.Instantiate(engine.resources().GetTemplate("TestMainCamera"));
    manager = camera->GetComponent<CameraManager>();
    intro = camera->GetComponent<StartMissionCamera>();
    chase = camera->GetComponent<ChaseCamera>();
    orbit = camera->GetComponent<OrbitCamera>();
  }
  // The camera is created before the truck and the intro is left in charge. A test that wants the
  // drive views has to invoke onMissionStart itself afterwards.
  void Start() {
    Ground();
    MainCamera();
    truck = Truck(1);
    Frames(2);
  }
  // The path must name an existing child of the truck, because the result of Find is used without
  // a null check.
  fc::GameObject& Part(const char* path) const { return truck->transform().Find(path)->gameObject(); }

  MissionScript* mission = nullptr;
  fc::GameObject* camera = nullptr;
  CameraManager* manager = nullptr;
  StartMissionCamera* intro = nullptr;
  ChaseCamera* chase = nullptr;
  OrbitCamera* orbit = nullptr;
  PlayerCar* truck = nullptr;
};

TEST_F(CameraModesTest, TheIntroHasTheViewUntilTheMissionStartsThenTheChaseCameraTakesIt) {
  Start();
  EXPECT_TRUE(intro->enabled());
  EXPECT_FALSE(chase->enabled());
  EXPECT_FALSE(orbit->enabled());
  EXPECT_FALSE(camera->GetComponent<GunCamera>()->enabled());
  EXPECT_FALSE(camera->GetComponent<LadderCamera>()->enabled());
  ASSERT_NE(camera->transform().parent(), nullptr) << "the intro carries the camera round the site";
  // No frame runs between the event and the checks below, so the handover has to happen inside the
  // Invoke call itself.
  mission->onMissionStart.Invoke();
  EXPECT_FALSE(intro->enabled());
  EXPECT_EQ(camera->transform().parent(), nullptr);
  EXPECT_TRUE(chase->enabled());
}

TEST_F(CameraModesTest, ThreePressesOfTheCameraButtonReturnToTheChaseView) {
  Start();
  mission->onMissionStart.Invoke();
  fc::GameObject* man = truck->manModel.get();
  ASSERT_NE(man, nullptr);
  // What each press must lead to. The camera begins in the chase view, so the presses give
  // cockpit, bumper, chase with no parent, and then the cockpit again, which shows that the cycle
  // repeats.
  struct Step {
    fc::Transform* parent;
    bool chaseOn, manVisible;
  } steps[] = {
      {&Part("CockpitCamera").transform(), false, false},
      {&Part("BumperCamera").transform(), false, false},
      {nullptr, true, true},
      {&Part("CockpitCamera").transform(), false, false},
  };
  for (const Step& s : steps) {
    manager->ChangeState();
    Frames(1);
    EXPECT_EQ(camera->transform().parent(), s.parent);
    EXPECT_EQ(chase->enabled(), s.chaseOn);
    EXPECT_EQ(man->activeSelf(), s.manVisible);
    // A mounted camera must sit on its mount even after a frame has run. The chase view has no
    // mount, so its position is not compared.
    if (s.parent) {
      EXPECT_NEAR(glm::distance(camera->transform().position(), s.parent->position()), 0.0f, 1e-3f)
          << camera->transform().position().x << "," << camera->transform().position().y << ","
          << camera->transform().position().z;
    }
  }
}

TEST_F(CameraModesTest, TheCannonAndLadderViewsDetachTheCameraFromAMountAndKeepTheDriverHidden) {
  Start();
  mission->onMissionStart.Invoke();
  // One press puts the camera on the cockpit mount and hides the driver. From the chase view the
  // parent would already be null, and the detach check would prove nothing.
  manager->ChangeState();
  manager->WaterLadderCamera();
  EXPECT_EQ(camera->transform().parent(), nullptr);
  EXPECT_FALSE(chase->enabled());
  EXPECT_FALSE(truck->manModel->activeSelf());
  EXPECT_TRUE(camera->GetComponent<LadderCamera>()->enabled());
  // Goes straight from the ladder to the cannon with no drive view between, so this call must also
  // switch the ladder camera off.
  manager->WaterGunCamera();
  EXPECT_EQ(camera->transform().parent(), nullptr);
  EXPECT_FALSE(camera->GetComponent<LadderCamera>()->enabled());
  EXPECT_TRUE(camera->GetComponent<GunCamera>()->enabled());
  EXPECT_FALSE(orbit->enabled()) << "a fire engine has the cannon's own camera";
}

TEST_F(CameraModesTest, TheHelicopterCannonViewOrbitsWithinItsPitchLimits) {
  Start();
  // Set before WaterGunCamera, which picks the orbit camera instead of the gun camera by this
  // flag. The flag is static and outlives the test's objects, so it is put back at the end.
  MyGameManager::helicopter = true;
  manager->WaterGunCamera();
  EXPECT_TRUE(orbit->enabled());
  Frames(1);
  const glm::vec3 target = truck->transform().position();
  EXPECT_NEAR(glm::distance(camera->transform().position(), target), orbit->distance, 1e-3f);
  // Both drags are large enough to hit a limit within three frames: -50 ends at a pitch of 80, and
  // 50 ends at 15.
  for (float drag : {-50.0f, 50.0f}) {
    fc::TouchControls::SetAxisOverride("MouseY", drag);
    Frames(3);
    const float pitch = camera->transform().eulerAngles().x;
    EXPECT_GE(pitch, 15.0f - 1e-3f);
    EXPECT_LE(pitch, 80.0f + 1e-3f);
    EXPECT_NEAR(pitch, drag < 0 ? 80.0f : 15.0f, 1e-2f) << "dragged " << drag;
  }
  fc::TouchControls::ClearOverrides();
  MyGameManager::helicopter = false;
}

TEST(OrbitCameraClamp, WrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  } cases[] = {{40, 40}, {5, 15}, {90, 80}, {-340, 15}, {-370, 15}, {370, 15}, {400, 40}, {800, 80}};
  // A full turn is taken off only beyond 360 either way: 370 becomes 10 and is raised to 15, while
  // 800 becomes 440 and is cut to 80. An angle of -340 is not wrapped to 20, so it clamps to 15.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(c.angle, 15, 80), c.expected) << c.angle;
}

TEST_F(CameraModesTest, OnFootTheWholeMainCameraGoesOff) {
  Start();
  manager->FPSCamera();
  EXPECT_FALSE(camera->activeSelf());
}

// A chase camera alone, following a frictionless box driven by setting its velocity.
class ChaseCameraTest : public VehicleTest {
 protected:
  // Without gravity or ground, the box moves just as Drive tells it. The target and f are set
  // before the first frame, so the camera follows the box from the start.
  void SetUpFollow(bool f) {
    body = engine.CreateObject("Body");
    auto* rb = body->AddComponent<fc::Rigidbody>();
    rb->useGravity = false;
    body->AddComponent<fc::BoxCollider>();
    rigid = rb;
    fc::GameObject* go = engine.CreateObject("ChaseCam");
    cam = go->AddComponent<fc::Camera>();
    chase = go->AddComponent<ChaseCamera>();
    chase->playerCar = &body->transform();
    chase->f = f;
    Frames(1);
  }
  // The velocity is set again before each frame, so nothing in the physics step can slow the box
  // for longer than one frame. Assumes 60 frames a second.
  void Drive(glm::vec3 velocity, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      rigid->SetVelocity(velocity);
      Frames(1);
    }
  }
  // The camera's yaw relative to the vehicle's: 0 behind it, 180 in front of it.
  float RelativeYaw() const {
    const glm::vec3 offset = chase->transform().position() - body->transform().position();
    const glm::vec3 local = body->transform().InverseTransformDirection(offset);
    // Behind the vehicle is local -z: an offset of (0, 0, -5) gives atan2(0, 5), or 0 degrees, and
    // (0, 0, 5) gives 180. The absolute value makes left and right count alike.
    return std::fabs(glm::degrees(std::atan2(local.x, -local.z)));
  }

  fc::GameObject* body = nullptr;
  fc::Rigidbody* rigid = nullptr;
  fc::Camera* cam = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, AtRestTheCameraSitsAUnitLowerWithTheNarrowestView) {
  SetUpFollow(true);
  Drive(glm::vec3(0.0f), 6.0f);
  EXPECT_NEAR(chase->transform().position().y, chase->height - 1.0f, 0.01f);
  EXPECT_NEAR(cam->fieldOfView, 50.0f, 1e-3f);
  // 60 is past the speed at which the view stops widening. The box now moves, so the height is
  // measured from it.
  Drive(glm::vec3(0.0f, 0.0f, 60.0f), 6.0f);
  EXPECT_NEAR(chase->transform().position().y - body->transform().position().y, chase->height, 0.05f);
  EXPECT_NEAR(cam->fieldOfView, 70.0f, 1e-3f) << "widest from 50 units per second";
}

TEST_F(ChaseCameraTest, ReversingTurnsTheCameraToTheFrontOnlyWithoutForwardDamping) {
  for (bool f : {true, false}) {
    SetUpFollow(f);
    Drive(glm::vec3(0.0f, 0.0f, -5.0f), 6.0f);
    if (f)
      EXPECT_LT(RelativeYaw(), 5.0f) << "f keeps the camera behind";
    else
      EXPECT_GT(RelativeYaw(), 170.0f) << "reversing swings the camera round";
    // The next pass builds its own box and camera, so this pair is removed first, with a frame to
    // finish the removal.
    engine.Destroy(body);
    engine.Destroy(&chase->gameObject());
    Frames(1);
  }
}

TEST_F(ChaseCameraTest, TheRollNeverExceedsTenDegrees) {
  SetUpFollow(true);
  for (float slide : {40.0f, -40.0f}) {
    Drive(glm::vec3(slide, 0.0f, 10.0f), 3.0f);
    float roll = chase->transform().eulerAngles().z;
    // Euler angles can read a roll of -10 as 350; this folds it back to -10 before the limit is
    // checked.
    if (roll > 180.0f) roll -= 360.0f;
    EXPECT_LE(std::fabs(roll), 10.0f + 1e-3f);
    // Without this check, a camera that never rolled would pass too.
    EXPECT_NEAR(std::fabs(roll), 10.0f, 0.01f) << "a hard slide reaches the limit";
  }
}

TEST_F(ChaseCameraTest, AChaseCameraStartedBeforeTheVehiclePicksItUpWhenItExists) {
  Ground();
  fc::GameObject* go = engine.CreateObject("ChaseCam");
  go->AddComponent<fc::Camera>();
  chase = go->AddComponent<ChaseCamera>();
  Frames(3);
  EXPECT_FALSE(chase->playerCar);
  PlayerCar* truck = Truck(1);
  // The camera has already run three frames without a target, so it must keep looking; one frame
  // with the truck present is enough.
  Frames(1);
  EXPECT_EQ(chase->playerCar.get(), &truck->transform());
  Frames(30);
  EXPECT_LT(glm::distance(go->transform().position(), truck->transform().position()), 12.0f);
}

}  // namespace
}  // namespace game::test
