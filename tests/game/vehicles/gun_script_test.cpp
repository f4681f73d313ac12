/*
 * Tests the water cannon in two settings. The aim tests put a cannon on a bare vehicle, hold a
 * stick axis for a time and compare the accumulated angles with the direction the nozzle really
 * points. The tank tests start a small mission world, press the fire button through touch
 * overrides and follow the bullet count, the HUD text, the spray and the failure panel. In both,
 * input set before a call to Frames or Seconds takes effect while that call advances the engine.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/missions/mission_fixture.hpp"
#include "game/vehicles/tool_fixture.hpp"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class GunAimTest : public ToolTest {
 protected:
  GunAimTest() {
    Vehicle();
    gun = &Cannon();
    Frames(1);
    gun->SetGun();
  }
  // The nozzle's pitch above level, degrees.
  double NozzleElevation() const {
    // Rounding can leave a component of a unit vector just past 1, where asin would return NaN,
    // hence the clamp.
    const glm::vec3 f = gun->bulletSpawnPoint->forward();
    return glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
  }
  GunScript* gun = nullptr;
};

TEST_F(GunAimTest, PitchStaysWithinTheFireEngineLimitsHoweverLongTheStickIsHeld) {
  // Up raises the nozzle to 40 degrees; down lowers it to 15 degrees below level.
  Axis("Vertical", 1.0f);
  Seconds(10.0);
  // gunRotateY counts downwards as positive, so its sign is opposite to the elevation: -40 here is
  // a nozzle 40 degrees up.
  EXPECT_FLOAT_EQ(Number(*gun, "gunRotateY"), -40.0);
  EXPECT_NEAR(NozzleElevation(), 40.0, 0.01);
  Axis("Vertical", -1.0f);
  Seconds(10.0);
  EXPECT_FLOAT_EQ(Number(*gun, "gunRotateY"), 15.0);
  EXPECT_NEAR(NozzleElevation(), -15.0, 0.01);
}

TEST_F(GunAimTest, YawAccumulatesWithoutLimitAtTwelveDegreesPerSecond) {
  Axis("Horizontal", 1.0f);
  Seconds(40.0);
  // 40 s of physics steps at 12 degrees per second: one full turn and a third more, not wrapped.
  EXPECT_NEAR(Number(*gun, "gunRotateX"), 480.0, 12.0 * 0.04);
  // The stored angle keeps growing while atan2 gives the heading within half a turn, so the angle
  // is reduced first: 480 becomes 120, which is below 180 and can be compared directly.
  const glm::vec3 f = gun->bulletSpawnPoint->forward();
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), std::fmod(Number(*gun, "gunRotateX"), 360.0), 0.05);
}

TEST_F(GunAimTest, TurretFollowsItsVehicleWhenTheVehicleTurns) {
  // The stick is left alone, so a nozzle that ends up pointing along +X can only have been carried
  // there by the vehicle's quarter turn.
  vehicle->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Frames(2);
  const glm::vec3 f = gun->bulletSpawnPoint->forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
  EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

TEST_F(GunAimTest, MotorSoundRunsOnlyAboveATenthOfDeflection) {
  struct Case {
    float x, y;
    bool running;
  };
  // The two deflections count together by magnitude: 0.05 and 0.05 make 0.1, which is not above
  // the limit, while 0.06 and 0.05 make 0.11 and start the motor although neither would alone. The
  // -0.3 case shows that the sign does not matter.
  for (const Case& c : {Case{0.05f, 0.05f, false}, Case{0.0f, 0.1f, false}, Case{0.06f, 0.05f, true},
                        Case{-0.3f, 0.0f, true}, Case{0.0f, 0.0f, false}}) {
    Axis("Horizontal", c.x);
    Axis("Vertical", c.y);
    Frames(1);
    EXPECT_EQ(Flag(*gun, "setRotationSound"), c.running) << c.x << ", " << c.y;
  }
}

class GunHeliTest : public ToolTest {};

TEST_F(GunHeliTest, HelicopterCannonPitchesBetweenLevelAndSixtyFiveDegreesDown) {
  // This flag is static and outlives the test, so it is set before the cannon exists and cleared
  // at the end. The checks between are EXPECTs, which let a failing run still reach the reset.
  MyGameManager::helicopter = true;
  Vehicle("Helicopter");
  GunScript& gun = Cannon({0.0f, -1.0f, 0.0f});
  Frames(1);
  gun.SetGun();
  Axis("Vertical", 1.0f);
  Seconds(8.0);
  EXPECT_FLOAT_EQ(Number(gun, "gunRotateY"), 0.0);
  Axis("Vertical", -1.0f);
  Seconds(8.0);
  EXPECT_FLOAT_EQ(Number(gun, "gunRotateY"), 65.0);
  MyGameManager::helicopter = false;
}

// The tank, the shots and the mission's failure, in a small world with the real HUD and pool.
class GunTankTest : public MissionWorldTest {
 protected:
  void SetUp() override {
    // Overrides are static, so they are cleared both before and after each test; a button left
    // held would otherwise fire in the next one.
    fc::TouchControls::ClearOverrides();
    StartWorld(R"({"name": "Cannon", "components": [{"type": "MissionScript"}]})");
    gun = engine.FindObjectOfType<GunScript>();
    ASSERT_NE(gun, nullptr);
    // The timing checks below count on this half-second wait between shots.
    gun->shootSpeed = 0.5f;
    // As a running mission has it: the HUD's main panel up and the cannon's controls shown before the
    // cannon, so that its on-screen fire button is live.
    hud->panelMain->SetActive(true);
    hud->ShowWaterGunController();
    gun->SetGun();
  }
  void TearDown() override { fc::TouchControls::ClearOverrides(); }
  // Sets capacity and content together, which makes a full tank, but does not touch the HUD text
  // itself.
  void Fill(int capacity) { gun->startBullets = gun->bullets = capacity; }
  GunScript* gun = nullptr;
};

TEST_F(GunTankTest, TheTankFillsFromTheWorldsListForTheVehicle) {
  EXPECT_EQ(gun->startBullets, 120);
  EXPECT_EQ(gun->bullets, 120);
  EXPECT_EQ(hud->textWater->text, "100%");
}

TEST_F(GunTankTest, HoldingFireForOnePointTwoSecondsThrowsThreeShotsHalfASecondApart) {
  Fill(100);
  std::vector<double> shots;
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  const double start = engine.time().time();
  // 72 frames are 1.2 seconds. A shot is noticed by the change in the bullet count, and its time
  // is read after the frame has run, so the first one is stamped one frame after the start.
  for (int frame = 0; frame < 72; ++frame) {
    const int before = gun->bullets;
    Frames(1);
    if (gun->bullets != before) shots.push_back(engine.time().time() - start);
  }
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], kFrame, 1e-6);  // on the frame the button goes down
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.5 - 1e-6);
    // The wait may end between frames, so a shot may come up to two frames late but not early.
    // Even then the third falls by about 1.08 seconds, and a fourth cannot come before about 1.52.
    EXPECT_LE(shots[i] - shots[i - 1], 0.5 + 2 * kFrame + 1e-6);
  }
  EXPECT_EQ(gun->bullets, 97);
  EXPECT_EQ(hud->textWater->text, "97%");
}

TEST_F(GunTankTest, ShotsLeaveFromTheNozzleAlongItsForwardDirection) {
  Fill(10);
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  Frames(1);
  // The button is let go after one frame, so the drop found by name comes from a single shot.
  fc::TouchControls::SetButtonOverride("AttackButton", false);
  fc::GameObject* drop = engine.Find("WaterBullet");
  ASSERT_NE(drop, nullptr);
  const glm::vec3 nozzle = gun->bulletSpawnPoint->position();
  EXPECT_LT(glm::distance(drop->transform().position(), nozzle), 1.0f);
  Frames(3);
  const glm::vec3 v = drop->GetComponent<fc::Rigidbody>()->velocity();
  ASSERT_GT(glm::length(v), 0.0f);
  // A dot product of 0.9 allows about 26 degrees between the drop's flight and the nozzle.
  EXPECT_GT(glm::dot(glm::normalize(v), gun->bulletSpawnPoint->forward()), 0.9f);
}

class GunTankCapacityTest : public GunTankTest, public ::testing::WithParamInterface<int> {};

// With a capacity of 3 the count goes 2, 1, 0 without a failure, and the shot that takes it to -1
// fails the mission. With 0 the loop is skipped and the very first shot fails.
TEST_P(GunTankCapacityTest, ATankOfNGivesNShotsAndTheOneAfterThemFailsTheMission) {
  const int capacity = GetParam();
  Fill(capacity);
  const size_t mark = Mark();
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  // capacity shots pass without failure; the next one, thrown anyway, fails.
  const auto shotLands = [&](int left) {
    // 40 frames are about 0.67 seconds, longer than one shot cycle, and the loop ends as soon as
    // the count drops. The comparison after it is exact, so two bullets lost at once would fail.
    for (int frame = 0; frame < 40 && gun->bullets > left; ++frame) Frames(1);
    return gun->bullets == left;
  };
  for (int left = capacity - 1; left >= 0; --left) {
    ASSERT_TRUE(shotLands(left));
    EXPECT_EQ(Count("sound", "fail", mark), 0);
  }
  ASSERT_TRUE(shotLands(-1));
  EXPECT_EQ(Count("sound", "fail", mark), 1);
  EXPECT_TRUE(hud->panelMissionF->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Capacities, GunTankCapacityTest, ::testing::Values(0, 1, 3));

TEST_F(GunTankTest, AddWaterGrowsTheCapacityByATruncatedShare) {
  struct Case {
    int before;
    float a;
    int after;
  };
  // The added share is cut to a whole number: a quarter of 7 is 1.75 and adds 1, a quarter of 3 is
  // 0.75 and adds nothing.
  for (const Case& c : {Case{3, 0.25f, 3}, Case{400, 0.25f, 500}, Case{7, 0.25f, 8}, Case{0, 0.25f, 0}}) {
    Fill(c.before);
    gun->AddWater(c.a);
    EXPECT_EQ(gun->bullets, c.after) << c.before;
    EXPECT_EQ(gun->startBullets, c.after) << c.before;
  }
  Fill(400);
  gun->AddWater(0.25f);
  EXPECT_EQ(hud->textWater->text, "100%");
}

TEST_F(GunTankTest, ReleasingFireStopsTheSprayAtOnceButTheShotCycleFinishesItsWait) {
  Fill(50);
  auto* spray = gun->waterEffect.get();
  ASSERT_NE(spray, nullptr);
  fc::AudioSource* sound = gun->gameObject().GetComponent<fc::AudioSource>();
  ASSERT_NE(sound, nullptr);
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  Frames(1);
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_TRUE(sound->isPlaying());
  fc::TouchControls::SetButtonOverride("AttackButton", false);
  Frames(1);
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_TRUE(sound->isPaused());
  // This flag marks the shot cycle, which is still waiting although the spray has already stopped.
  EXPECT_TRUE(Flag(*gun, "startShoot"));
  // Pressing again inside the wait sprays at once but throws no shot until the cycle ends.
  Seconds(0.2);
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  Frames(1);
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_EQ(gun->bullets, 49);
  // About 0.23 seconds have passed since the first shot; these 0.35 bring it to about 0.58, past
  // the half-second wait but well short of a third shot.
  Seconds(0.35);
  EXPECT_EQ(gun->bullets, 48);
}

TEST_F(GunTankTest, DisableGunStopsSprayAndMotorAndKeepsThePose) {
  Fill(50);
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  fc::TouchControls::SetAxisOverride("Horizontal", 1.0f);
  Seconds(1.0);
  const glm::quat pose = gun->transform().rotation();
  // Button and stick stay held from here on, so whatever stops does so because of DisableGun and
  // not for lack of input.
  gun->DisableGun();
  Seconds(1.0);
  EXPECT_FALSE(gun->waterEffect->isPlaying());
  EXPECT_FALSE(Flag(*gun, "setRotationSound"));
  // The count is taken a second after the switch-off and compared a second later, time enough for
  // a cycle still running to throw again.
  const int left = gun->bullets;
  Seconds(1.0);
  EXPECT_EQ(gun->bullets, left);
  EXPECT_NEAR(glm::dot(pose, gun->transform().rotation()), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game::test
