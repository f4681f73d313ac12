/*
 * Exercises the player's vehicle through the shared MyCarInput values and its public methods, then
 * checks lights, sounds, physics inputs and private flags. Creating a PlayerCar fills its static
 * pointers, and the tests reach the car physics through them. Tests that drive start from Parked,
 * which adds ground and lets the truck settle; the others create a truck or a bare helicopter
 * object directly. Input values stay as set until a test changes them, so a pedal remains held
 * across frames.
 */
#include "game/vehicles/player_car.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/scene/field_traits.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "vehicle_fixture.hpp"

namespace game::test {
namespace {

class PlayerCarTest : public VehicleTest {
 protected:
  // A truck standing on the ground, past its first frame and settled on its wheels.
  PlayerCar& Parked(int number = 1) {
    Ground();
    car = Truck(number);
    Seconds(1.5);
    return *car;
  }
  fc::GameObject& Part(const char* path) const { return car->transform().Find(path)->gameObject(); }
  bool Active(const char* path) const { return Part(path).activeSelf(); }
  // Reads a private field through the reflection that scripts use.
  template <class T>
  T Read(const char* field) const {
    // The name must match a registered field of PlayerCar, as the lookup result is used directly.
    const fc::FieldInfo* f = fc::TypeRegistry::Instance().Find("PlayerCar")->FindField(field);
    T out{};
    fc::FieldTraits<T>::FromValue(out, f->get(car));
    return out;
  }
  fc::AudioSource* Source(const char* field) const { return Read<fc::Ref<fc::AudioSource>>(field).get(); }
  MissionScript* Mission() { return engine.CreateObject("Mission")->AddComponent<MissionScript>(); }

  PlayerCar* car = nullptr;
};

TEST_F(PlayerCarTest, CreationPublishesTheVehicleAndTheCarPhysics) {
  // No frame runs in this test, so the statics and camera mounts must be filled while the truck is
  // being created. The camera manager exists beforehand to receive them.
  auto* cameras = engine.CreateObject("Main Camera")->AddComponent<CameraManager>();
  car = Truck(2);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(PlayerCar::playerCar.get(), car);
  EXPECT_EQ(PlayerCar::playerCarGo.get(), &car->gameObject());
  EXPECT_EQ(PlayerCar::vehiclePhysics.get(), car->gameObject().GetComponent<fc::VehiclePhysics>());
  // The cockpit and bumper views mount on the vehicle.
  EXPECT_EQ(cameras->rulCameraTransform.get(), &Part("CockpitCamera").transform());
  EXPECT_EQ(cameras->bumperCameraTransform.get(), &Part("BumperCamera").transform());
}

TEST_F(PlayerCarTest, BrakeLightsFollowBrakingInMotionAndTheHandbrake) {
  PlayerCar& truck = Parked();
  struct Case {
    const char* what;
    float y, h;
    bool moving;
    bool lit;
  };
  // A handbrake of 0.01 is already enough to light them, while gas in motion leaves them dark.
  // Rows at rest after the first rely on the three seconds of full handbrake that end each pass.
  const Case cases[] = {
      {"at rest, no pedal", 0.0f, 0.0f, false, false},
      {"handbrake at a standstill", 0.0f, 1.0f, false, true},
      {"a touch of handbrake", 0.0f, 0.01f, false, true},
      {"gas in motion", 1.0f, 0.0f, true, false},
      {"braking in motion", -1.0f, 0.0f, true, true},
  };
  for (const Case& c : cases) {
    if (c.moving) {
      MyCarInput::y = 1.0f;
      MyCarInput::h = 0.0f;
      Seconds(2.0);
      ASSERT_GT(PlayerCar::vehiclePhysics->speed(), 5.0f);
    }
    MyCarInput::y = c.y;
    MyCarInput::h = c.h;
    // Two frames let the lights react while the truck is still rolling forward; held longer, the
    // brake pedal would end in reverse.
    Frames(2);
    EXPECT_EQ(Active("Lights/StopLights"), c.lit) << c.what;
    EXPECT_EQ(Read<bool>("setStopLights"), c.lit) << c.what;
    MyCarInput::y = 0.0f;
    MyCarInput::h = 1.0f;
    Seconds(3.0);
  }
  (void)truck;
}

TEST_F(PlayerCarTest, ReversingLightsShowWhileTheTruckMovesBackwards) {
  Parked();
  EXPECT_FALSE(Active("Lights/BackLights"));
  // The brake pedal held at a standstill reverses.
  MyCarInput::y = -1.0f;
  Seconds(2.0);
  fc::Rigidbody& body = *PlayerCar::vehiclePhysics->rigidbody();
  // A negative projection of the velocity on the forward axis means backward motion. The assert
  // makes sure the truck really reverses before the light is judged.
  ASSERT_LT(glm::dot(body.velocity(), car->transform().forward()), -1.0f);
  EXPECT_TRUE(Active("Lights/BackLights"));
  MyCarInput::y = 1.0f;
  Seconds(3.0);
  EXPECT_FALSE(Active("Lights/BackLights"));
}

TEST_F(PlayerCarTest, DriveButtonsReachTheCarPhysicsUntilControlIsTaken) {
  Parked();
  fc::VehiclePhysics& physics = *PlayerCar::vehiclePhysics;
  MyCarInput::x = -0.5f;
  MyCarInput::y = -0.25f;
  MyCarInput::h = 0.75f;
  Frames(1);
  EXPECT_EQ(physics.input.steer, -0.5f);
  // One pedal value feeds two inputs: y = -0.25 becomes throttle 0 and brake 0.25, while y = 0.6
  // becomes throttle 0.6 and brake 0.
  EXPECT_EQ(physics.input.throttle, 0.0f);
  EXPECT_EQ(physics.input.brake, 0.25f);
  EXPECT_EQ(physics.input.handbrake, 0.75f);
  MyCarInput::y = 0.6f;
  Frames(1);
  EXPECT_EQ(physics.input.throttle, 0.6f);
  EXPECT_EQ(physics.input.brake, 0.0f);

  physics.canControl = false;
  MyCarInput::y = 1.0f;
  Frames(1);
  // Losing control freezes the inputs instead of clearing them: throttle stays at 0.6 though the
  // pedal is at 1.
  EXPECT_EQ(physics.input.throttle, 0.6f);
}

// A truck held in place at a height, so that only the fall check decides.
TEST_F(PlayerCarTest, TheFallCheckFailsAtMinusThreeAndBelowOnly) {
  // Without a mission a fall makes no fail sound, so the rows need one to count.
  Mission();
  struct Case {
    float height;
    bool fails;
  };
  const Case cases[] = {{-2.99f, false}, {-3.0f, true}, {-40.0f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    car = Truck(1, {0.0f, c.height, 0.0f});
    car->gameObject().GetComponent<fc::Rigidbody>()->constraints = fc::kFreezeAll;
    // Sound events pile up over the rows, so each row compares against its own starting count.
    const int before = SoundStarts("TestFail");
    // The first check runs one second after the first frame, then every second.
    Seconds(1.2);
    EXPECT_EQ(SoundStarts("TestFail") - before, c.fails ? 1 : 0) << c.height;
    EXPECT_EQ(car->IsInvoking(), !c.fails) << c.height;
    Seconds(2.0);
    EXPECT_EQ(SoundStarts("TestFail") - before, c.fails ? 1 : 0) << "fails once " << c.height;
    engine.Destroy(&car->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerCarTest, AFallWithoutAMissionOnlyStopsTheChecks) {
  car = Truck(1, {0.0f, -3.0f, 0.0f});
  car->gameObject().GetComponent<fc::Rigidbody>()->constraints = fc::kFreezeAll;
  Seconds(1.2);
  EXPECT_FALSE(car->IsInvoking());
  EXPECT_EQ(SoundStarts("TestFail"), 0);
  // The light bar stops with the check.
  bool left = Active("Lights/LightBarL");
  Seconds(1.0);
  EXPECT_EQ(Active("Lights/LightBarL"), left);
}

TEST_F(PlayerCarTest, LightBarFlashesFromTheStartRightHalfFirst) {
  car = Truck(3);
  Frames(1);
  EXPECT_FALSE(Active("Lights/LightBarL"));
  EXPECT_FALSE(Active("Lights/LightBarR"));
  // Samples a quarter second apart show the halves swapping: right at 0.11 s, left at 0.36, right
  // at 0.61.
  Seconds(0.11);
  EXPECT_FALSE(Active("Lights/LightBarL"));
  EXPECT_TRUE(Active("Lights/LightBarR"));
  Seconds(0.25);
  EXPECT_TRUE(Active("Lights/LightBarL"));
  EXPECT_FALSE(Active("Lights/LightBarR"));
  Seconds(0.25);
  EXPECT_FALSE(Active("Lights/LightBarL"));
  EXPECT_TRUE(Active("Lights/LightBarR"));
}

TEST_F(PlayerCarTest, SirenTogglesAndStopCarSilencesIt) {
  car = Truck(1);
  Frames(1);
  car->SetSiren();
  fc::AudioSource* siren = Source("sirenAudioSource");
  ASSERT_NE(siren, nullptr);
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_TRUE(siren->loop);
  EXPECT_FLOAT_EQ(siren->volume, 0.8f);
  car->SetSiren();
  EXPECT_FALSE(siren->isPlaying());
  EXPECT_FALSE(Read<bool>("setSiren"));
  EXPECT_EQ(SoundStarts("TestSiren"), 1);

  // StopCar with a silent siren leaves it silent; with a sounding one it switches it off.
  car->StopCar();
  EXPECT_FALSE(siren->isPlaying());
  // A StopCar that toggled blindly would start the silent siren and raise this count to 2.
  EXPECT_EQ(SoundStarts("TestSiren"), 1);
  car->SetSiren();
  car->StopCar();
  EXPECT_FALSE(siren->isPlaying());
  EXPECT_FALSE(Read<bool>("setSiren"));
  EXPECT_EQ(Source("sirenAudioSource"), siren) << "one source for the whole mission";
}

TEST_F(PlayerCarTest, RadioStartsWithTheMissionAndIsNotRestarted) {
  MissionScript* mission = Mission();
  car = Truck(1);
  Frames(1);
  EXPECT_EQ(Source("radioAudioSource"), nullptr) << "no radio before the mission starts";
  // The event itself has to create the source and start it, as no frame runs between Invoke and
  // the checks.
  mission->onMissionStart.Invoke();
  fc::AudioSource* radio = Source("radioAudioSource");
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(radio->isPlaying());
  EXPECT_FLOAT_EQ(radio->volume, 0.4f);
  Seconds(0.5);
  float playedFor = radio->time();
  car->SetRadio(true);
  EXPECT_EQ(SoundStarts("TestRadio"), 1);
  // Unchanged play time and a single start show that asking for a radio already playing is
  // ignored.
  EXPECT_FLOAT_EQ(radio->time(), playedFor);
  car->SetRadio(false);
  EXPECT_FALSE(radio->isPlaying());
}

TEST_F(PlayerCarTest, HeadlightsToggleOnThenOff) {
  car = Truck(4);
  Frames(1);
  EXPECT_FALSE(Active("Lights/FrontLights"));
  car->ShowLights();
  EXPECT_TRUE(Active("Lights/FrontLights"));
  car->ShowLights();
  EXPECT_FALSE(Active("Lights/FrontLights"));
}

TEST_F(PlayerCarTest, SpeedUpgradeCompoundsOnEachDriveFigure) {
  car = Truck(5);
  fc::VehiclePhysics& physics = *PlayerCar::vehiclePhysics;
  const float maxspeed = physics.maxspeed, torque = physics.engineTorque, ratio = physics.finalRatio;
  car->AddSpeed(0.25f);
  car->AddSpeed(0.25f);
  // Two upgrades of a quarter multiply: 1.25 * 1.25 = 1.5625, not 1.5.
  EXPECT_FLOAT_EQ(physics.maxspeed, maxspeed * 1.5625f);
  EXPECT_FLOAT_EQ(physics.engineTorque, torque * 1.5625f);
  EXPECT_FLOAT_EQ(physics.finalRatio, ratio * 1.5625f);
}

TEST_F(PlayerCarTest, SpeedUpgradeOnTheHelicopterTruncatesItsForwardPush) {
  MyGameManager::helicopter = true;
  fc::GameObject* heli = engine.CreateObject("Helicopter");
  auto* controller = heli->AddComponent<HelicopterController>();
  car = heli->AddComponent<PlayerCar>();
  EXPECT_EQ(PlayerCar::vehiclePhysics.get(), nullptr);
  car->AddSpeed(0.25f);
  // The fraction is dropped after the upgrade, as 12.5 would become 12. The next step then gives
  // 12 * 1.25 = 15.
  EXPECT_EQ(controller->ForwardForce, 12.0f);
  car->AddSpeed(0.25f);
  EXPECT_EQ(controller->ForwardForce, 15.0f);

  // Without a controller nothing happens, and nothing breaks.
  PlayerCar* bare = engine.CreateObject("BareHelicopter")->AddComponent<PlayerCar>();
  bare->AddSpeed(0.25f);
  bare->StopCar();
  Frames(2);
}

TEST_F(PlayerCarTest, StopPlayerHoldsTheTruckForOneSecondOfRealTimeEvenWhenPaused) {
  Parked();
  fc::Rigidbody& body = *PlayerCar::vehiclePhysics->rigidbody();
  // At this scale one second of game time would take 10,000 real seconds, so a hold that ends on
  // time must count unscaled time.
  engine.time().SetTimeScale(0.0001f);
  body.SetVelocity({4.0f, 0.0f, 9.0f});
  car->StopCar();
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f)) << "zeroed on the first frame";
  // 58 frames stay just under a second at 60 per second. The velocity is pushed back each time, so
  // the routine must zero it on every frame, not just once.
  for (int frame = 0; frame < 58; ++frame) {
    body.SetVelocity({4.0f, 0.0f, 9.0f});
    Frames(1);
    ASSERT_EQ(body.velocity(), glm::vec3(0.0f)) << "frame " << frame;
  }
  // These bring the total to 61 frames, past the end of the hold.
  Frames(3);
  body.SetVelocity({4.0f, 0.0f, 9.0f});
  Frames(1);
  EXPECT_EQ(body.velocity(), glm::vec3(4.0f, 0.0f, 9.0f)) << "the routine has ended";
  engine.time().SetTimeScale(1.0f);
}

TEST_F(PlayerCarTest, WaterCannonModeTakesControlAndStopsTheTruck) {
  Mission();
  Parked(2);
  auto* gun = car->gameObject().GetComponentInChildren<GunScript>();
  ASSERT_NE(gun, nullptr);
  car->SetSiren();
  MyCarInput::y = 1.0f;
  car->SetWaterGun();
  fc::VehiclePhysics& physics = *PlayerCar::vehiclePhysics;
  EXPECT_FALSE(physics.canControl);
  EXPECT_FALSE(physics.engineRunning);
  EXPECT_TRUE(gun->gunEnabled);
  EXPECT_FALSE(Read<bool>("setSiren"));
  // Three seconds outlast the one-second hold of StopCar, so the truck staying still rests on the
  // lost control, with the pedal still down.
  Seconds(3.0);
  EXPECT_LT(physics.speed(), 0.5f) << "the gas pedal no longer drives";
}

TEST_F(PlayerCarTest, LadderModeTakesControlAndStopsTheTruck) {
  Parked(4);
  auto* ladder = engine.CreateObject("Ladder")->AddComponent<LadderScript>();
  MyCarInput::y = 1.0f;
  Seconds(1.0);
  car->SetLadder();
  fc::VehiclePhysics& physics = *PlayerCar::vehiclePhysics;
  EXPECT_FALSE(physics.canControl);
  EXPECT_FALSE(physics.engineRunning);
  EXPECT_EQ(physics.rigidbody()->velocity(), glm::vec3(0.0f));
  Seconds(2.0);
  EXPECT_LT(physics.speed(), 0.5f);
  (void)ladder;
}

TEST_F(PlayerCarTest, CollisionGuardHoldsForAQuarterSecond) {
  car = Truck(1);
  Frames(1);
  car->SetCarDamage(12.0f);
  EXPECT_TRUE(Read<bool>("getDamage"));
  Seconds(0.2);
  // This lands inside the guard. Had it restarted the quarter second, the flag would last until
  // 0.45 s and still be set at 0.3.
  car->SetCarDamage(30.0f);
  Seconds(0.1);
  EXPECT_FALSE(Read<bool>("getDamage")) << "a second knock within the guard does not extend it";
}

TEST_F(PlayerCarTest, AHardKnockReachesTheCollisionGuard) {
  Parked();
  fc::GameObject* wall = engine.CreateObject("Wall");
  // The truck starts at the origin facing +Z; the wall is 1 thick, so its near face stands at
  // 13.5.
  wall->transform().SetPosition({0.0f, 2.0f, 14.0f});
  wall->AddComponent<fc::BoxCollider>()->size = {12.0f, 4.0f, 1.0f};
  MyCarInput::y = 1.0f;
  bool guarded = false;
  // Checked after each frame, because the guard lasts a quarter second and could be over by the
  // end of a single long run.
  for (int i = 0; i < 400 && !guarded; ++i) {
    Frames(1);
    guarded = Read<bool>("getDamage");
  }
  EXPECT_TRUE(guarded);
}

}  // namespace
}  // namespace game::test
