// The helicopter's flight: the engine force from the pedals, the rotors and the sound it drives, lift,
// forward push, turn and tilt from the stick, contacts, and the freeze on arrival.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/heli_rotor_controller.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/my_car_input.hpp"
#include "game/vehicles/tool_fixture.hpp"

namespace game::test {
namespace {

glm::vec2 Vec2(const fc::Component& c, const char* field) {
  glm::vec2 out(0.0f);
  const fc::FieldInfo* info = c.typeInfo()->FindField(field);
  EXPECT_NE(info, nullptr) << field;
  if (info) {
    EXPECT_TRUE(info->get(&c).ToVec2(out)) << field;
  }
  return out;
}

// A small helicopter built by hand: a 2 kg box body (rotation frozen about the world's X and Z, as on
// the template), two rotors and an engine sound, hanging in the air without gravity or drag unless a
// test wants them. The pedals are MyCarInput's statics and the stick the touch controls' overrides.
class HeliTest : public ToolTest {
 protected:
  HeliTest() {
    fc::RegisterPhysicsComponents(fc::TypeRegistry::Instance());
    MyCarInput::x = MyCarInput::y = MyCarInput::h = 0.0f;
  }
  ~HeliTest() override { MyCarInput::y = 0.0f; }

  HelicopterController& Heli(glm::vec3 at = {0.0f, 20.0f, 0.0f}, bool gravity = false) {
    fc::GameObject* go = engine.CreateObject("Helicopter");
    go->SetActive(false);
    go->transform().SetPosition(at);
    go->AddComponent<fc::BoxCollider>()->size = {2.0f, 2.0f, 4.0f};
    body = go->AddComponent<fc::Rigidbody>();
    body->mass = 2.0f;
    body->useGravity = gravity;
    body->drag = 0.0f;
    body->angularDrag = 0.0f;
    body->constraints = fc::kFreezeRotationX | fc::kFreezeRotationZ;
    sound = go->AddComponent<fc::AudioSource>();
    main = Rotor(*go, "MainRotor", HeliRotorController::Axis::Y);
    tail = Rotor(*go, "TailRotor", HeliRotorController::Axis::X);
    heli = go->AddComponent<HelicopterController>();
    heli->HelicopterSound = sound;
    heli->MainRotorController = main;
    heli->SubRotorController = tail;
    go->SetActive(true);
    Frames(1);
    return *heli;
  }
  // In the air and under control: the contacts have let go.
  HelicopterController& Flying(glm::vec3 at = {0.0f, 20.0f, 0.0f}, bool gravity = false) {
    Heli(at, gravity).IsOnGround = false;
    return *heli;
  }
  HeliRotorController* Rotor(fc::GameObject& parent, const char* name, HeliRotorController::Axis axis) {
    fc::GameObject* go = engine.CreateObject(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rotor = go->AddComponent<HeliRotorController>();
    rotor->RotateAxis = axis;
    return rotor;
  }
  fc::Transform& At() { return heli->transform(); }

  HelicopterController* heli = nullptr;
  HeliRotorController* main = nullptr;
  HeliRotorController* tail = nullptr;
  fc::Rigidbody* body = nullptr;
  fc::AudioSource* sound = nullptr;
};

TEST_F(HeliTest, TheHelicopterMakesItsWorldAHelicopterWorld) {
  MyGameManager::helicopter = false;
  Heli();
  EXPECT_TRUE(MyGameManager::helicopter);
}

// The engine force follows time, so a slow phone climbs as fast as a quick one; at 60 frames a second
// ten frames of gas give 1.
TEST_F(HeliTest, GasRaisesTheEngineForceAtTheSameRateAtAnyFrameRate) {
  struct Case {
    int fps;
    int frames;
  };
  for (const Case& c : {Case{60, 10}, Case{30, 5}, Case{120, 20}}) {
    Heli();
    MyCarInput::y = 1.0f;
    Frames(c.frames, 1.0 / c.fps);
    MyCarInput::y = 0.0f;
    EXPECT_NEAR(heli->EngineForce(), 1.0f, 1e-4f) << c.fps << " fps";
    EXPECT_NEAR(main->RotarSpeed(), 80.0f, 0.01f) << c.fps << " fps";
    EXPECT_NEAR(tail->RotarSpeed(), 40.0f, 0.01f) << c.fps << " fps";
    EXPECT_NEAR(sound->pitch, 0.025f, 1e-5f) << c.fps << " fps";
    // Neither pedal: the force stays where it was.
    Frames(30, 1.0 / c.fps);
    EXPECT_NEAR(heli->EngineForce(), 1.0f, 1e-4f) << c.fps << " fps";
    engine.Destroy(&heli->gameObject());
    Frames(1);
  }
}

TEST_F(HeliTest, BrakeLowersTheEngineForceToNothingAndNeverBelow) {
  Heli().SetEngineForce(1.2f);
  MyCarInput::y = -1.0f;
  Frames(5);
  EXPECT_NEAR(heli->EngineForce(), 0.6f, 1e-4f) << "7.2 a second, 0.12 a frame at 60 fps";
  Frames(60);
  EXPECT_EQ(heli->EngineForce(), 0.0f);
  EXPECT_EQ(main->RotarSpeed(), 0.0f) << "a rotor that never passed its idle stops";
  EXPECT_EQ(sound->pitch, 0.0f);
  // A light touch of the brake counts like a full one.
  heli->SetEngineForce(1.0f);
  MyCarInput::y = -0.01f;
  Frames(10);
  EXPECT_NEAR(heli->EngineForce(), 0.0f, 1e-4f);
  EXPECT_GE(heli->EngineForce(), 0.0f);
}

TEST_F(HeliTest, SoundPitchFollowsTheEngineForceUpToItsCeiling) {
  Heli();
  for (auto [e, pitch] : {std::pair{4.0f, 0.1f}, {40.0f, 1.0f}, {48.0f, 1.2f}, {90.0f, 1.2f}}) {
    heli->SetEngineForce(e);
    EXPECT_NEAR(sound->pitch, pitch, 1e-5f) << e;
  }
}

// A rotor that has run faster than 500 degrees a second never runs slower again, and none runs faster
// than 3000.
TEST_F(HeliTest, RotorSpeedKeepsItsIdleOncePassedAndItsCeiling) {
  struct Step {
    float asked;
    float speed;
  };
  const Step passes[] = {
      {504.0f, 504.0f}, {0.0f, 500.0f}, {200.0f, 500.0f}, {9000.0f, 3000.0f}, {-50.0f, 500.0f}};
  const Step staysUnder[] = {{500.0f, 500.0f}, {0.0f, 0.0f}, {-5.0f, 0.0f}, {320.0f, 320.0f}};
  Heli();
  for (const Step& s : passes) {
    main->SetRotarSpeed(s.asked);
    EXPECT_EQ(main->RotarSpeed(), s.speed) << "asked " << s.asked;
  }
  for (const Step& s : staysUnder) {
    tail->SetRotarSpeed(s.asked);
    EXPECT_EQ(tail->RotarSpeed(), s.speed) << "exactly 500 is not past it; asked " << s.asked;
  }
}

TEST_F(HeliTest, TheMainRotorIdlesAtFiveHundredAfterTheEngineIsCut) {
  Heli();
  MyCarInput::y = 1.0f;
  while (heli->EngineForce() <= 6.25f) Frames(1);
  EXPECT_GT(main->RotarSpeed(), 500.0f);
  MyCarInput::y = -1.0f;
  Frames(120);
  EXPECT_EQ(heli->EngineForce(), 0.0f);
  EXPECT_EQ(main->RotarSpeed(), 500.0f);
  EXPECT_EQ(tail->RotarSpeed(), 0.0f) << "the tail rotor only reached half of it";
}

TEST_F(HeliTest, ARotorSpinsAboutItsOwnAxisAndKeepsItsOtherAngles) {
  struct Case {
    HeliRotorController::Axis axis;
    glm::vec3 start;
    int index;
  };
  for (const Case& c : {Case{HeliRotorController::Axis::Y, {10.0f, 30.0f, 5.0f}, 1},
                        Case{HeliRotorController::Axis::X, {0.0f, 90.0f, 0.0f}, 0},
                        Case{HeliRotorController::Axis::Z, {15.0f, 0.0f, 0.0f}, 2}}) {
    fc::GameObject* go = engine.CreateObject("Rotor");
    go->SetActive(false);
    go->transform().SetLocalEulerAngles(c.start);
    auto* rotor = go->AddComponent<HeliRotorController>();
    rotor->RotateAxis = c.axis;
    rotor->startRotate = true;
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(rotor->RotarSpeed(), HeliRotorController::kStartSpeed);
    // 1500 degrees a second: 25 a frame; fifteen frames are one turn and 15 degrees more.
    Frames(14);
    glm::vec3 want = c.start;
    want[c.index] = 15.0f;
    const glm::vec3 got = fc::EulerFromQuat(fc::QuatFromEuler(want));
    EXPECT_NEAR(Number(*rotor, "rotateDegree"), 15.0, 1e-3);
    const glm::quat q = go->transform().localRotation();
    EXPECT_GT(std::abs(glm::dot(q, fc::QuatFromEuler(got))), 1.0f - 1e-6f) << "axis " << c.index;
    engine.Destroy(go);
  }
}

// Without gravity the only upward push is the lift: half the engine force at half the effective
// height, none at it or above.
TEST_F(HeliTest, LiftFadesWithHeightAndIsGoneAtTheEffectiveHeight) {
  struct Case {
    float height;
    float acceleration;
  };
  for (const Case& c : {Case{0.0f, 20.0f}, Case{50.0f, 10.0f}, Case{100.0f, 0.0f}, Case{160.0f, 0.0f}}) {
    Heli({0.0f, c.height, 0.0f}).SetEngineForce(20.0f);
    // Ten physics steps; the climb in them changes the height too little to matter.
    Seconds(0.2);
    EXPECT_NEAR(body->velocity().y, c.acceleration * 0.2f, 0.05f) << "at " << c.height;
    engine.Destroy(&heli->gameObject());
    Frames(1);
  }
}

TEST_F(HeliTest, UnderGravityTheHelicopterHoldsTheHeightWhereLiftMatchesIt) {
  Flying({0.0f, 30.0f, 0.0f}, true);
  body->drag = 1.0f;
  heli->SetEngineForce(20.0f);
  Seconds(25.0);
  // 20 x (1 - h / 100) = 9.81
  EXPECT_NEAR(At().position().y, 100.0f * (1.0f - 9.81f / 20.0f), 0.3f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(HeliTest, FullForwardStickTiltsTheNoseDownAndPushesAtTheForwardForce) {
  Flying();
  Axis("Vertical", 1.0f);
  Frames(1);
  EXPECT_EQ(Vec2(*heli, "hMove"), glm::vec2(0.0f, 1.0f));
  // The stick is read in the frame and pushes from the next physics step on.
  const double pushFrom = engine.time().fixedTime();
  Seconds(0.5);
  const float pushed = static_cast<float>(engine.time().fixedTime() - pushFrom);
  // 10 units per second squared along the nose, which tilts a little on the way.
  EXPECT_NEAR(glm::length(body->velocity()), 10.0f * pushed, 0.03f);
  EXPECT_GT(glm::dot(body->velocity(), At().forward()), 10.0f * pushed * 0.99f);
  EXPECT_EQ(Number(*heli, "hTurn"), 0.0) << "no sideways stick, no turn";
  EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-6f);
  Seconds(10.0);
  EXPECT_NEAR(Vec2(*heli, "hTilt").y, 20.0f, 0.01f);
  EXPECT_NEAR(At().eulerAngles().x, 20.0f, 0.01f);
  EXPECT_LT(At().forward().y, 0.0f) << "nose down";
  EXPECT_NEAR(At().eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(HeliTest, PullingBackRaisesTheNoseButNeverPushesBackwards) {
  Flying();
  Axis("Vertical", -1.0f);
  Seconds(10.0);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);
  EXPECT_NEAR(Vec2(*heli, "hTilt").y, -20.0f, 0.01f);
  EXPECT_GT(At().forward().y, 0.0f) << "nose up";
}

// The turn settles on TurnForce times the sideways stick, halved at full forward stick; the helicopter
// banks into it, right stick right side down.
TEST_F(HeliTest, SidewaysStickTurnsLessWhenFlyingForwardAndBanksIntoTheTurn) {
  struct Case {
    float forward;
    double turn;
  };
  for (const Case& c :
       {Case{0.0f, 3.0}, Case{1.0f, 1.5}, Case{0.5f, 3.0 * (0.5 + 0.5 * 1.0)}, Case{-1.0f, 3.0}}) {
    Flying();
    Axis("Horizontal", 1.0f);
    Axis("Vertical", c.forward);
    Seconds(10.0);
    EXPECT_NEAR(Number(*heli, "hTurn"), c.turn, 0.01) << "forward " << c.forward;
    EXPECT_GT(body->angularVelocity().y, 0.0f) << "turns right";
    EXPECT_NEAR(Vec2(*heli, "hTilt").x, 30.0f, 0.01f);
    EXPECT_LT(At().right().y, 0.0f) << "right side down";
    engine.Destroy(&heli->gameObject());
    Frames(1);
  }
}

TEST_F(HeliTest, OnTheGroundTheStickIsIgnoredAndTheLastValuesStay) {
  Heli();
  ASSERT_TRUE(heli->IsOnGround) << "a new helicopter stands";
  Axis("Vertical", 1.0f);
  Frames(3);
  EXPECT_EQ(Vec2(*heli, "hMove"), glm::vec2(0.0f));
  heli->IsOnGround = false;
  Frames(1);
  EXPECT_EQ(Vec2(*heli, "hMove"), glm::vec2(0.0f, 1.0f));
  heli->IsOnGround = true;
  Axis("Vertical", 0.0f);
  Axis("Horizontal", -1.0f);
  Seconds(0.5);
  EXPECT_EQ(Vec2(*heli, "hMove"), glm::vec2(0.0f, 1.0f));
  EXPECT_GT(glm::dot(body->velocity(), At().forward()), 1.0f) << "the kept stick still pushes";
}

TEST_F(HeliTest, TouchingAnythingGroundsItAndLeavingEverythingFreesIt) {
  fc::GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<fc::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
  Flying({0.0f, 4.0f, 0.0f}, true);
  Seconds(1.5);
  EXPECT_TRUE(heli->IsOnGround) << "landed";
  EXPECT_LT(At().position().y, 1.1f);
  heli->SetEngineForce(14.0f);
  Seconds(1.5);
  EXPECT_FALSE(heli->IsOnGround) << "lifted off";
  EXPECT_GT(At().position().y, 2.0f);
}

TEST_F(HeliTest, StopHelicopterLevelsItAndHoldsItStillEvenWhenHit) {
  Flying().SetEngineForce(15.0f);
  Axis("Vertical", 1.0f);
  Axis("Horizontal", 1.0f);
  Seconds(2.0);
  ASSERT_GT(glm::length(body->velocity()), 1.0f);
  const float yaw = At().eulerAngles().y;
  ASSERT_GT(yaw, 1.0f);

  heli->StopHelicopter();
  EXPECT_FALSE(heli->CanControl());
  EXPECT_NEAR(At().eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(At().eulerAngles().z, 0.0f, 1e-3f);
  EXPECT_NEAR(At().eulerAngles().y, yaw, 1e-3f);
  Frames(1);
  const glm::vec3 where = At().position();
  const glm::quat pose = At().rotation();

  // A water particle's worth of hits and a hard knock from the side.
  fc::GameObject* rock = engine.CreateObject("Rock");
  rock->transform().SetPosition(where + glm::vec3(-6.0f, 0.0f, 0.0f));
  rock->AddComponent<fc::BoxCollider>();
  auto* rockBody = rock->AddComponent<fc::Rigidbody>();
  rockBody->mass = 50.0f;
  rockBody->useGravity = false;
  Frames(1);
  rockBody->SetVelocity({20.0f, 0.0f, 0.0f});
  body->AddForce({0.0f, 500.0f, 300.0f}, fc::ForceMode::Impulse);
  body->AddTorque({0.0f, 50.0f, 0.0f}, fc::ForceMode::Impulse);
  Seconds(1.0);
  EXPECT_LT(glm::distance(At().position(), where), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(At().rotation(), pose)), 1.0f - 1e-6f);
  EXPECT_LT(rockBody->velocity().x, 20.0f) << "the rock did hit it";

  // The stick no longer reaches it; the pedals still drive the rotors and the sound.
  const glm::vec2 stick = Vec2(*heli, "hMove");
  Axis("Vertical", -1.0f);
  Axis("Horizontal", 0.0f);
  MyCarInput::y = 1.0f;
  Frames(10);
  EXPECT_NEAR(heli->EngineForce(), 16.0f, 1e-3f);
  EXPECT_NEAR(main->RotarSpeed(), 16.0f * 80.0f, 0.1f);
  EXPECT_EQ(Vec2(*heli, "hMove"), stick);
  EXPECT_LT(glm::distance(At().position(), where), 1e-4f);
}

// The pedal ramps the engine force by time, so a player on a 30-fps phone leaves the ground and climbs as
// fast as one at 60.
TEST_F(HeliTest, AClimbTakesTheSameTimeAtThirtyAndSixtyFramesASecond) {
  fc::GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<fc::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
  double reached[2] = {0.0, 0.0};
  const int rates[2] = {30, 60};
  for (int i = 0; i < 2; ++i) {
    const double dt = 1.0 / rates[i];
    fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate("Helicopter"),
                                            glm::vec3(0.0f, 0.1f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(go, nullptr);
    Seconds(1.0, dt);
    const double start = engine.time().time();
    MyCarInput::y = 1.0f;
    Seconds(2.0, dt);
    MyCarInput::y = 0.0f;
    while (go->transform().position().y < 10.0f && engine.time().time() - start < 30.0) Frames(1, dt);
    reached[i] = engine.time().time() - start;
    EXPECT_NEAR(go->GetComponent<HelicopterController>()->EngineForce(), 12.0f, 1e-3f) << rates[i] << " fps";
    engine.Destroy(go);
    Frames(1, dt);
  }
  EXPECT_LT(reached[1], 25.0) << "it climbs at all";
  EXPECT_NEAR(reached[0], reached[1], 1.0 / 30.0);
}

// The template the village creates: a helicopter with its flight controller wired to both rotors and its
// engine sound, the body collider the destination point knows, and the water cannon under the nose.
TEST_F(HeliTest, TheHelicopterTemplateCarriesItsFlightAndItsCannon) {
  fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate("Helicopter"), glm::vec3(0.0f),
                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(go, nullptr);
  Frames(1);
  auto* flight = go->GetComponent<HelicopterController>();
  ASSERT_NE(flight, nullptr);
  EXPECT_NE(go->GetComponent<PlayerCar>(), nullptr);
  EXPECT_EQ(PlayerCar::vehiclePhysics.get(), nullptr);
  ASSERT_TRUE(flight->MainRotorController && flight->SubRotorController && flight->HelicopterSound);
  EXPECT_EQ(flight->MainRotorController->RotateAxis, HeliRotorController::Axis::Y);
  EXPECT_EQ(flight->SubRotorController->RotateAxis, HeliRotorController::Axis::X);
  EXPECT_EQ(flight->HelicopterSound->clip.name(), "heli_rotor");
  EXPECT_TRUE(flight->HelicopterSound->loop);
  EXPECT_EQ(flight->HelicopterSound->pitch, 0.0f) << "silent until the engine runs";
  EXPECT_EQ(go->transform().Find("Body")->gameObject().tag, "TruckBody");
  EXPECT_NE(go->transform().Find("Body")->gameObject().GetComponent<fc::BoxCollider>(), nullptr);
  auto* cannon = go->GetComponentInChildren<GunScript>();
  ASSERT_NE(cannon, nullptr);
  const glm::vec3 nozzle = cannon->bulletSpawnPoint->position();
  EXPECT_GT(nozzle.z, 3.2f) << "the water leaves clear of the body";
  EXPECT_LT(nozzle.y, 1.0f) << "under the nose";
  // The blades stand until the engine runs, then spin up with it.
  Frames(3);
  EXPECT_EQ(flight->MainRotorController->RotarSpeed(), 0.0f);
  MyCarInput::y = 1.0f;
  Frames(60);
  EXPECT_NEAR(flight->MainRotorController->RotarSpeed(), 480.0f, 1.0f);
  EXPECT_NEAR(flight->SubRotorController->RotarSpeed(), 240.0f, 1.0f);
}

}  // namespace
}  // namespace game::test
