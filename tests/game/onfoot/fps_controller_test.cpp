// The firefighter on foot: taking the screen over, walking, looking, steps, the reach test, standing in
// fire and the pick-up, in the small mission world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/missions/ai_destination_point_script.hpp"
#include "game/missions/ai_script.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/gun_script.hpp"
#include "on_foot_fixture.hpp"

namespace game::test {
namespace {

using fc::TouchControls;

// The rig, the blur and the saved volume are set up before StartOnFoot, because the takeover is
// expected to act on what is already in the world when the firefighter appears.
TEST_F(OnFootTest, AppearingTakesOverTheCamerasTheCannonTheControlsAndTheListenerVolume) {
  engine.prefs().SetFloat("AudioVolume", 0.4f);
  fc::GameObject* cameraRig = engine.CreateObject("Main Camera");
  cameraRig->AddComponent<CameraManager>();
  auto* post = engine.CreateObject("PostProcessing")->AddComponent<fc::PostProcessVolume>();
  StartOnFoot();
  EXPECT_FALSE(post->profile.depthOfField);
  EXPECT_TRUE(post->profile.vignette) << "only the blur goes";
  EXPECT_FALSE(cameraRig->activeSelf()) << "the vehicle's camera rig goes off";
  auto* gun = engine.FindObjectOfType<GunScript>();
  ASSERT_NE(gun, nullptr);
  EXPECT_FALSE(gun->gunEnabled);
  EXPECT_TRUE(hud->transform().Find("panelMain/ctrlWalk")->gameObject().activeSelf());
  EXPECT_TRUE(hud->transform().Find("panelMain/ctrlLook")->gameObject().activeSelf());
  // The 0.4 written to the preferences comes back here as the listener's volume, so the setting is
  // applied without the menu being opened.
  EXPECT_FLOAT_EQ(fc::AudioListener::volume, 0.4f);
  EXPECT_FLOAT_EQ(FieldOf<float>(*firefighter, "rotateSpeed"), 10.0f) << "twice the default sensitivity 5";
  // The volume is static and outlives this test's engine, so it goes back to 1 for the tests that
  // run after it in the same process.
  fc::AudioListener::volume = 1.0f;
}

TEST_F(OnFootTest, ThePitchStopsAt45DegreesUpAndDown) {
  StartOnFoot();
  fc::Transform* camera = &firefighter->gameObject().GetComponentInChildren<fc::Camera>()->transform();
  struct Case {
    float mouseY;
    float pitch;
  };
  // The second case starts where the first one stopped. It therefore crosses the whole range from
  // -45 to 45 degrees, and the 100 degrees that 10 s allow are enough for the 90 needed.
  for (Case c : {Case{1.0f, -45.0f}, Case{-1.0f, 45.0f}}) {
    TouchControls::SetAxisOverride("Mouse Y", c.mouseY);
    // 10 degrees a second: from one stop to the other takes 9 s.
    Seconds(10.0);
    EXPECT_NEAR(FieldOf<float>(*firefighter, "cameraRotateX"), c.pitch, 1e-4f) << c.mouseY;
    // Up is a negative pitch: the view looks above the horizon.
    EXPECT_NEAR(camera->forward().y, -std::sin(glm::radians(c.pitch)), 1e-3f) << c.mouseY;
  }
}

// Walking is all or nothing: the axis only decides whether and in which direction he moves. The
// threshold lies between 0.01, which leaves him standing, and 0.02, which already gives the full 5
// units a second.
TEST_F(OnFootTest, TheJoystickPastItsDeadZoneWalksAtFullSpeedWhateverItsDeflection) {
  StartOnFoot();
  struct Case {
    const char* axis;
    float value;
    float speed;
  };
  for (Case c : {Case{"Vertical", 0.02f, 5.0f}, Case{"Vertical", 0.01f, 0.0f}, Case{"Vertical", 1.0f, 5.0f},
                 Case{"Vertical", -0.5f, 5.0f}, Case{"Horizontal", 0.3f, 5.0f}}) {
    TouchControls::SetAxisOverride(c.axis, c.value);
    // A short run-up keeps the start of the walk out of the measured second.
    Seconds(0.2);
    const glm::vec3 from = Position();
    Seconds(1.0);
    glm::vec3 moved = Position() - from;
    // Only the ground distance counts, so a small change of height does not add to the speed. Over
    // one second that distance equals the speed.
    moved.y = 0.0f;
    EXPECT_NEAR(glm::length(moved), c.speed, 0.2f) << c.axis << " " << c.value;
    // An axis left set would stay in force for the next case. The horizontal case would then walk
    // diagonally with the vertical deflection before it.
    TouchControls::ClearAxisOverride(c.axis);
  }
}

TEST_F(OnFootTest, StepsSoundEveryHalfSecondOfWalkingAndNeverWhileStanding) {
  StartOnFoot();
  // The mark is taken once, so the counts below add up from here: 0 standing, 0 at half a second
  // of walking, 1 at 0.6 s and 3 at 1.6 s, after the steps just past 0.5, 1.0 and 1.5 s.
  size_t mark = Mark();
  Seconds(2.0);
  EXPECT_EQ(Count("sound", "footstep", mark), 0);
  EXPECT_TRUE(firefighter->s);
  TouchControls::SetAxisOverride("Vertical", 1.0f);
  Seconds(0.5);
  EXPECT_EQ(Count("sound", "footstep", mark), 0) << "the first step comes just after half a second";
  Seconds(0.1);
  EXPECT_EQ(Count("sound", "footstep", mark), 1);
  EXPECT_FALSE(firefighter->s);
  Seconds(1.0);
  EXPECT_EQ(Count("sound", "footstep", mark), 3);
}

TEST_F(OnFootTest, ALookAxisOfOneTurnsTenDegreesASecondAtTheDefaultSensitivity) {
  StartOnFoot();
  TouchControls::SetAxisOverride("Mouse X", 1.0f);
  const float before = firefighter->transform().eulerAngles().y;
  Seconds(1.0);
  // The plain difference works because he starts facing +z and turns about 10 degrees, well clear
  // of the point where the angle wraps round.
  EXPECT_NEAR(firefighter->transform().eulerAngles().y - before, 10.0f, 0.5f);
}

TEST_F(OnFootTest, WalkingOffALedgeNeverFallsFasterThanTheWalk) {
  StartOnFoot();
  // Eight units up there is no ground under him, so walking and falling happen together and both
  // go into the measured speed.
  firefighter->transform().SetPosition(kSpawn + glm::vec3(0, 8, 0));
  TouchControls::SetAxisOverride("Vertical", 1.0f);
  Frames(3);
  ASSERT_GT(Position().y, 7.5f) << "he starts up there";
  // The distance of a frame is divided by the physics step, not by the frame time. At 5 units a
  // second a step moves him 0.1, and 0.1 / 0.02 gives 5 again, while a frame without a step gives
  // 0 and does not touch the maximum.
  const float dt = engine.time().fixedDeltaTime();
  float fastest = 0.0f;
  glm::vec3 last = Position();
  // A frame of 1/60 s holds at most one physics step of 0.02 s, so a frame's move is one step's.
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const glm::vec3 now = Position();
    fastest = std::max(fastest, glm::length(now - last) / dt);
    last = now;
  }
  // The limit applies to the whole movement, sideways and down together; the extra 1% only absorbs
  // rounding. At that speed the 8 units take at least 1.6 s, which the 3 s of the loop cover.
  EXPECT_LE(fastest, firefighter->moveSpeed * 1.01f);
  EXPECT_LT(Position().y, 0.2f) << "he lands";
}

TEST_F(OnFootTest, ACivilianWithinReachOffersTheTakeButtonWithinAQuarterSecond) {
  StartOnFoot();
  WaitForTools();
  auto* capsule = Object("Person").GetComponent<fc::CapsuleCollider>();
  // PlaceAhead sets the centre of the civilian while the reach is measured to his surface. Adding
  // the radius turns a wanted gap into a distance between centres.
  const float radius = capsule->radius;
  struct Case {
    float gap;  // from the camera to the civilian's front
    bool inReach;
  };
  // The last case goes back out of reach, so the test also shows that the offer is withdrawn and
  // not just made once.
  for (Case c : {Case{2.6f, false}, Case{2.4f, true}, Case{2.6f, false}}) {
    PlaceAhead("Person", c.gap + radius);
    // Slightly more than the quarter second between two reach tests, so at least one test sees the
    // new position.
    Seconds(0.26);
    EXPECT_EQ(FieldOf<bool>(*firefighter, "canTake"), c.inReach) << c.gap;
    EXPECT_EQ(FieldOf<bool>(*hands, "setTake"), c.inReach) << c.gap;
  }
}

TEST_F(OnFootTest, StandingInAFireGruntsAfterFiveTestsThenEveryTen) {
  // The text is spliced in after the last child of the site, which is why it begins with a comma.
  // Positions are relative to the site, so the flames stand half a unit in front of the spawn
  // point.
  StartOnFoot(R"(, {"name": "Flames", "tag": "Fire", "transform": {"position": [0, 1.5, 0.5]},
                   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 0.2]}]})");
  ASSERT_TRUE(Object("Flames").CompareTag("Fire"));
  size_t mark = Mark();
  // The first test runs 1 s after the firefighter appears; counting starts at 5.
  Seconds(0.7 + 0.25 * 4);
  // A grunt may be either of two sounds, so both are added up.
  auto grunts = [&] { return Count("sound", "hit_1", mark) + Count("sound", "hit_2", mark); };
  EXPECT_EQ(grunts(), 0);
  Seconds(0.25);
  EXPECT_EQ(grunts(), 1);
  // Nine more tests stay silent and the tenth, the fifteenth in all, brings the second grunt.
  Seconds(0.25 * 9);
  EXPECT_EQ(grunts(), 1);
  Seconds(0.25);
  EXPECT_EQ(grunts(), 2);
}

TEST_F(OnFootTest, TakingACivilianArmsTheDropOffAndPutsHimInTheFirefightersArms) {
  StartOnFoot();
  WaitForTools();
  PlaceAhead("Person", 1.5f);
  Seconds(0.3);
  ASSERT_TRUE(FieldOf<bool>(*firefighter, "canTake"));
  auto* point = Object("DropOff").GetComponent<AIDestinationPointScript>();
  // The marker is checked while still off, so that finding it on later can only come from the
  // pick-up.
  EXPECT_FALSE(Object("DropOff").transform().GetChild(0)->gameObject().activeSelf());

  TouchControls::SetButtonOverride("TakeButton", true);
  Frames(2);
  TouchControls::SetButtonOverride("TakeButton", false);
  EXPECT_TRUE(firefighter->aiTake);
  EXPECT_TRUE(FieldOf<bool>(*point, "activePoint"));
  EXPECT_TRUE(Object("DropOff").transform().GetChild(0)->gameObject().activeSelf()) << "its marker shows";
  EXPECT_TRUE(hud->panelFade->activeSelf());

  // The flags and the fade change within the frames of the press, but the civilian reaches the
  // arms later, so his state is read only after this wait.
  Seconds(0.3);
  // Stops the test before GetChild(0) if nobody was picked up.
  ASSERT_EQ(hands->aiPlace->childCount(), 1);
  fc::GameObject* civilian = &hands->aiPlace->GetChild(0)->gameObject();
  EXPECT_EQ(civilian->name, "Person");
  EXPECT_EQ(civilian->transform().parent(), hands->aiPlace.get());
  EXPECT_EQ(civilian->transform().localScale(), glm::vec3(0.5f));
  EXPECT_FALSE(civilian->GetComponent<fc::CapsuleCollider>()->enabled());
  EXPECT_EQ(civilian->GetComponentInChildren<fc::Animator>()->GetInteger("a"), AIScript::kCarriedPose);
  EXPECT_EQ(civilian->transform().Find("Figure/Torso/Body")->gameObject().layer, AIScript::kCarriedLayer);
  // Carrying, the reach test rests.
  Seconds(1.0);
  EXPECT_FALSE(FieldOf<bool>(*firefighter, "canTake"));
}

}  // namespace
}  // namespace game::test
