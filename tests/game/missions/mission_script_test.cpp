/*
 * Follows a mission from StartMission through the countdown, the vehicle fires, the on-foot phase
 * and the civilians to the stars, money and next mission that its end saves. Hits lower a fire's
 * health, a fire that goes out makes the mission check its lists, and the outcome is read from the
 * HUD, the saved values and the event log. The star rule is tested alone, without a world. Where
 * the saved index must choose the mission, it has to be written before StartWorld, since the world
 * creates its mission there.
 */
#include "game/missions/mission_script.hpp"

#include <gtest/gtest.h>

#include "engine/scene/type_registry.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "mission_fixture.hpp"

namespace game::test {
namespace {

// Three vehicle fires and two on foot, with a spawn point for the firefighter and one civilian.
constexpr const char* kFiveFires = R"({"name": "FiveFires", "transform": {"position": [0, 0, 20]},
  "components": [{"type": "MissionScript", "star1Time": 180, "star2Time": 120, "star3Time": 60,
    "carFireList": ["Car1", "Car2", "Car3"], "fpsFireList": ["Foot1", "Foot2"],
    "fpsSpawnPoint": "Spawn"}],
  "children": [
    {"template": "Fire", "name": "Car1", "transform": {"position": [0, 0, 10]}, "overrides": {"FireScript": {"health": 3}}},
    {"template": "Fire", "name": "Car2", "transform": {"position": [3, 0, 10]}, "overrides": {"FireScript": {"health": 2}}},
    {"template": "Fire", "name": "Car3", "transform": {"position": [-3, 0, 10]}, "overrides": {"FireScript": {"health": 1}}},
    {"template": "Fire", "name": "Foot1", "transform": {"position": [0, 0, 14]}, "overrides": {"FireScript": {"health": 2}}},
    {"template": "Fire", "name": "Foot2", "transform": {"position": [2, 0, 14]}, "overrides": {"FireScript": {"health": 2}}},
    {"name": "Spawn", "transform": {"position": [0, 0, 6], "rotation": [0, 90, 0]}}
  ]})";

// One hit puts out the only fire and so ends the mission. Right after the start 179 of 180 seconds
// are left, which earns three stars.
constexpr const char* kOneFire = R"({"name": "OneFire", "transform": {"position": [0, 0, 20]},
  "components": [{"type": "MissionScript", "star1Time": 180, "star2Time": 120, "star3Time": 60,
    "carFireList": ["Car1"]}],
  "children": [{"template": "Fire", "name": "Car1", "transform": {"position": [0, 0, 10]},
                "overrides": {"FireScript": {"health": 1}}}]})";

// s1 is the whole time allowed, while s2 and s3 are limits on elapsed time, which is s1 -
// timeLeft. With 59 left, 180 - 59 = 121 is just over 120 and gives one star; in the last row 225
// - 105 = 120 still gives two.
TEST(MissionStars, TimeLeftGivesOneToThreeStars) {
  struct Case {
    int s1, s2, s3, timeLeft, stars;
  } cases[] = {
      {180, 120, 60, 130, 3},  // elapsed 50
      {180, 120, 60, 100, 2},  // elapsed 80
      {180, 120, 60, 30, 1},   // elapsed 150
      {180, 120, 60, 120, 3},  // elapsed exactly star3Time still earns the third star
      {180, 120, 60, 60, 2},   // elapsed exactly star2Time still earns the second
      {180, 120, 60, 59, 1},
      {180, 120, 60, 0, 1},
      // The shop's time bonus raises star1Time by a quarter; thresholds stay in elapsed time.
      {225, 120, 60, 175, 3},
      {225, 120, 60, 105, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MissionScript::StarsFor(c.s1, c.s2, c.s3, c.timeLeft), c.stars)
        << c.s1 << "/" << c.s2 << "/" << c.s3 << " with " << c.timeLeft << " s left";
}

class MissionTest : public MissionWorldTest {};

TEST_F(MissionTest, StartFillsTheMetersHidesOnFootFiresAndRunsTheFirstTickAtOnce) {
  StartWorld(kFiveFires);
  int raised = 0;
  // Added before StartMission, which raises the event while it runs.
  mission->onMissionStart.AddListener([&] { ++raised; });
  mission->StartMission();

  // The box counts fires from both lists, 3 + 2 = 5, whereas the slider below it works on their
  // summed health.
  EXPECT_EQ(TextOf("panelMain/FireBox/textFire"), "0/5");
  // The on-foot fires count towards the total of 10 from the start, although they are hidden until
  // the vehicle fires are out.
  EXPECT_EQ(mission->startFireHp, 3 + 2 + 1 + 2 + 2);
  EXPECT_EQ(mission->fireHp, mission->startFireHp);
  EXPECT_FLOAT_EQ(hud->sliderFire->value, 1.0f);
  EXPECT_FALSE(Fire("Foot1").gameObject().activeSelf());
  EXPECT_TRUE(Fire("Car1").gameObject().activeSelf());
  // The clock is filled with 180 seconds and the immediate tick takes one, so it reads 179, or
  // 2:59.
  EXPECT_EQ(TextOf("panelMain/TimeBox/textTime"), "2:59") << "the first tick comes at the start";
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(mission->fpsMissionOnly);
  // StartMission creates the destination point at the mission object's own position.
  fc::GameObject* point = engine.Find("DestinationPoint");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->transform().position(), glm::vec3(0, 0, 20));
}

TEST_F(MissionTest, CountdownTicksOnScaledTimeAndFailsWhenItRunsOut) {
  StartWorld(kFiveFires);
  // Set before StartMission, which fills the clock from it. The immediate tick leaves 3, and one
  // second later the clock reads 2, half of 4 on the slider.
  mission->star1Time = 4;
  mission->StartMission();
  size_t mark = Mark();
  Seconds(1.0);
  EXPECT_EQ(TextOf("panelMain/TimeBox/textTime"), "0:02");
  EXPECT_NEAR(hud->sliderTime->value, 0.5f, 1e-6f);

  // A pause freezes it: ten seconds of real time pass and the clock still reads the same.
  MyGUIManager::PauseGame(true);
  // Seconds counts real time here, so the paused time scale is what must hold the countdown back.
  Seconds(10.0);
  EXPECT_EQ(TextOf("panelMain/TimeBox/textTime"), "0:02");
  MyGUIManager::PauseGame(false);

  // Two more ticks take the clock from 2 to 0; the extra 0.05 makes sure the second one has come.
  Seconds(2.05);
  EXPECT_EQ(TextOf("panelMain/TimeBox/textTime"), "0:00");
  EXPECT_TRUE(hud->panelMissionF->activeSelf()) << "star1Time - 1 seconds after the start the mission fails";
  EXPECT_EQ(Count("sound", "fail", mark), 1);
  // The time scale is checked a moment after the failure panel, by when the game must be paused.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), MyGUIManager::kPauseTimeScale);
}

TEST_F(MissionTest, PutOutVehicleFiresOpenTheOnFootPhaseOnce) {
  StartWorld(kFiveFires);
  mission->StartMission();
  // The hits match the health set in the scene, 3, 2 and 1, so each call puts out exactly one
  // fire.
  Hit(Fire("Car1"), 3);
  Hit(Fire("Car2"), 2);
  EXPECT_EQ(TextOf("panelMain/FireBox/textFire"), "2/5");
  EXPECT_FALSE(Fire("Foot1").gameObject().activeSelf()) << "a vehicle fire still burns";
  Hit(Fire("Car3"), 1);
  EXPECT_TRUE(Fire("Foot1").gameObject().activeSelf());
  EXPECT_TRUE(Fire("Foot2").gameObject().activeSelf());
  EXPECT_TRUE(hud->panelFade->activeSelf());
  EXPECT_EQ(engine.FindObjectOfType<FPSController>(), nullptr) << "the firefighter comes behind the fade";

  // The firefighter is created with a delay after the last vehicle fire goes out, so the test has
  // to let time run before looking.
  Seconds(0.3);
  auto controllers = engine.FindObjectsOfType<FPSController>();
  ASSERT_EQ(controllers.size(), 1u);
  // The spawn point sits at z 6 inside a mission at z 20, hence 26 in the world. Its turn of 90
  // degrees carries over too.
  EXPECT_EQ(controllers[0]->transform().position(), glm::vec3(0, 0, 26));
  EXPECT_NEAR(controllers[0]->transform().eulerAngles().y, 90.0f, 0.01f);

  // Another check with vehicle fires out does not create a second firefighter.
  mission->CheckFire();
  // The same wait as before, so that a second firefighter created with the same delay would show
  // up in the count.
  Seconds(0.3);
  EXPECT_EQ(engine.FindObjectsOfType<FPSController>().size(), 1u);
  Hit(Fire("Foot1"), 2);
  Hit(Fire("Foot2"), 2);
  EXPECT_EQ(TextOf("panelMain/FireBox/textFire"), "5/5");
  EXPECT_EQ(MyGameSaver::CMission(), 1) << "no civilians: the last fire ends the mission";
}

TEST_F(MissionTest, TheLastCivilianWhileFiresBurnDoesNotEndTheMissionTheLastFireThenDoes) {
  // With no vehicle fires listed, StartMission itself sets fpsMissionOnly. The civilian list sets
  // aiMission, and each listed civilian gets the "AI" tag, which the scene does not give it.
  StartWorld(R"({"name": "Rescue", "components": [{"type": "MissionScript",
      "fpsFireList": ["Foot1"], "aiList": ["Civilian"]}],
    "children": [{"template": "Fire", "name": "Foot1", "overrides": {"FireScript": {"health": 1}}},
                 {"name": "Civilian"}]})");
  mission->StartMission();
  EXPECT_TRUE(mission->fpsMissionOnly);
  EXPECT_TRUE(mission->aiMission);
  EXPECT_EQ(engine.Find("Civilian")->tag, "AI");
  mission->CheckFire();  // the arrival of an on-foot-only mission
  Seconds(0.3);
  auto* fps = engine.FindObjectOfType<FPSController>();
  ASSERT_NE(fps, nullptr);
  // Set by hand to stand for a civilian being carried, so that CheckAI has something to clear.
  fps->aiTake = true;
  size_t mark = Mark();
  // Delivers the only civilian while Foot1 still burns. The sound plays and the carrier is freed,
  // but the saved index stays at 0 until the fire is out too.
  mission->CheckAI();
  EXPECT_FALSE(fps->aiTake) << "free to pick up the next one";
  EXPECT_EQ(Count("sound", "fire_done", mark), 1);
  EXPECT_EQ(MyGameSaver::CMission(), 0);
  Hit(Fire("Foot1"), 1);
  EXPECT_EQ(MyGameSaver::CMission(), 1);
  EXPECT_TRUE(hud->panelMissionDone->activeSelf());
}

TEST_F(MissionTest, DeliveringTheLastCivilianAfterTheFiresEndsTheMission) {
  // The same mission as in the test above, finished in the opposite order: fire first, civilian
  // second.
  StartWorld(R"({"name": "Rescue", "components": [{"type": "MissionScript",
      "fpsFireList": ["Foot1"], "aiList": ["Civilian"]}],
    "children": [{"template": "Fire", "name": "Foot1", "overrides": {"FireScript": {"health": 1}}},
                 {"name": "Civilian"}]})");
  mission->StartMission();
  // Opens the on-foot phase. No time passes afterwards, so the firefighter's delayed arrival has
  // not happened yet when CheckAI runs, and the mission must be able to end without him.
  mission->CheckFire();
  Hit(Fire("Foot1"), 1);
  EXPECT_EQ(MyGameSaver::CMission(), 0) << "a civilian is still inside";
  mission->CheckAI();
  EXPECT_EQ(MyGameSaver::CMission(), 1);
}

// What a completed mission stores and pays, by the stars stored before and the stars earned.
TEST_F(MissionTest, DoneStoresAndPaysOnlyTheImprovement) {
  // The payment is the stars earned minus the stars stored, never below zero. Two stored and three
  // earned pays 1; a stored 7 counts as 3, pays nothing and is left as it is. A next mission
  // without a key gets 0, which unlocks it.
  struct Case {
    const char* what;
    int storedBefore;  // -1: never completed (the key is absent)
    int nextBefore;    // the next mission's key, -1 absent
    int timeLeft;      // with 180/120/60: 130 gives 3 stars, 100 gives 2, 30 gives 1
    int stored, paid, next;
  } cases[] = {
      {"first completion with three stars", -1, -1, 130, 3, 3, 0},
      {"beating two stars with three", 2, -1, 130, 3, 1, 0},
      {"one star after two: nothing, but it still advances", 2, -1, 30, 2, 0, 0},
      {"a stored count outside 0..3 counts as 3", 7, -1, 130, 7, 0, 0},
      {"a completed next mission keeps its stars", -1, 2, 100, 2, 2, 2},
      {"a next mission stored out of range is clamped", -1, 9, 100, 2, 2, 3},
  };
  // One world serves all the rows, so each row has to reset the saved values, the timers and the
  // time scale itself.
  StartWorld(kOneFire);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the writes below, or it would wipe the row's own starting values.
    engine.prefs().DeleteAll();
    // The mission under test is number 4 and the next one is 5. The money starts at 10 so that a
    // payment that replaced the balance instead of adding to it would show.
    MyGameSaver::SetCMission(4);
    MyGameSaver::SetPlayerMoney(10);
    if (c.storedBefore >= 0) MyGameSaver::SetMissionStars(4, c.storedBefore);
    if (c.nextBefore >= 0) MyGameSaver::SetMissionStars(5, c.nextBefore);
    mission->StartMission();
    // Stops the countdown that StartMission has just begun, so that no tick changes the remaining
    // time written below.
    mission->CancelInvoke();
    // The end of the row before may have left the game paused.
    fc::Engine::Current()->time().SetTimeScale(1.0f);
    // missionTime is private run-time state; scripts and tests write it by name.
    ASSERT_TRUE(
        fc::TypeRegistry::Instance().FindFor(*mission)->FindField("missionTime")->set(mission, c.timeLeft));
    // Called directly, so the stars depend only on the time written above: 130 left means 50
    // elapsed and three stars.
    mission->DoneMission();
    EXPECT_EQ(MyGameSaver::GetMissionStars(4), c.stored);
    EXPECT_EQ(MyGameSaver::PlayerMoney(), 10 + c.paid);
    EXPECT_EQ(MyGameSaver::CMission(), 5);
    EXPECT_EQ(MyGameSaver::ALevel(), 5);
    EXPECT_EQ(MyGameSaver::GetMissionStars(5), c.next);
  }
}

// The world's last mission ends the game whatever the length of its list, and replays of it, however the
// saved index got past the end, pay only an improvement and never move the index past the list.
TEST_F(MissionTest, TheWorldsLastMissionEndsInTheGameDonePanelForAnyListLength) {
  struct Case {
    int missions;
    int savedIndex;  // the index saved before the mission, maybe past the end (older saves)
  } cases[] = {{1, 0}, {3, 2}, {3, 5}, {5, 4}, {40, 39}, {41, 39}};
  // Only {41, 39} is not the last mission of its list, so it alone moves on, to index 40. In {3,
  // 5} the index past the end comes back to 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.missions) + " missions, saved index " + std::to_string(c.savedIndex));
    engine.prefs().DeleteAll();
    // Removes the world of the row before. The index is then saved ahead of StartWorld, which uses
    // it to choose the mission.
    engine.NewEmptyScene("Test");
    MyGameSaver::SetCMission(c.savedIndex);
    StartWorld(kOneFire, c.missions);
    // An index past the end means the last mission: for {3, 5} that is min(5, 2) = 2, shown as
    // "Mission 3 / 3".
    const int last = std::min(c.savedIndex, c.missions - 1);
    EXPECT_EQ(TextOf("panelMain/labelLevel"),
              "Mission " + std::to_string(last + 1) + " / " + std::to_string(c.missions));
    mission->StartMission();
    size_t mark = Mark();
    // Ends the mission about a second in, so from empty saves it stores three stars and pays 3.
    Hit(Fire("Car1"), 1);
    const bool ended = last == c.missions - 1;
    EXPECT_EQ(hud->panelGameDone->activeSelf(), ended);
    EXPECT_EQ(hud->panelMissionDone->activeSelf(), !ended);
    EXPECT_EQ(MyGameSaver::GetMissionStars(last), 3);
    EXPECT_EQ(MyGameSaver::PlayerMoney(), 3);
    EXPECT_EQ(MyGameSaver::CMission(), ended ? last : last + 1) << "the index never passes the list";
    EXPECT_LT(MyGameSaver::CMission(), c.missions);
    // An absent key reads as -1, while an unlocked mission without stars reads as 0, so the two
    // outcomes can be told apart.
    EXPECT_EQ(MyGameSaver::GetMissionStars(last + 1), ended ? -1 : 0) << "no mission past the end unlocks";
    EXPECT_EQ(Count("sound", "win", mark), 1);
    EXPECT_EQ(Count("analytics", "DoneLevel", mark), 1);

    // The same result again: nothing paid. After the last mission the next start of the world plays it
    // again by itself; otherwise the restart steps back to it.
    if (!ended) MyGameSaver::SetCMission(last);
    engine.NewEmptyScene("Test");
    StartWorld(kOneFire, c.missions);
    mission->StartMission();
    // Three stars again against three stored leaves nothing to pay.
    Hit(Fire("Car1"), 1);
    EXPECT_EQ(MyGameSaver::PlayerMoney(), 3) << "a mission pays once for the same result";
  }
}

TEST_F(MissionTest, TheCountdownTicksOnceMoreAfterTheMissionIsDoneAndStops) {
  StartWorld(kOneFire);
  mission->StartMission();
  Hit(Fire("Car1"), 1);
  // The ticks follow scaled time, so a pause would stop them by itself and the test would prove
  // nothing.
  MyGUIManager::PauseGame(false);
  // Time enough for three ticks, which would bring 2:59 down to 2:56; only one may come.
  Seconds(3.0);
  EXPECT_EQ(TextOf("panelMain/TimeBox/textTime"), "2:58") << "one last tick after the end, then no more";
}

TEST_F(MissionTest, HelicopterMissionsHaveNoLadderPhaseAndWiderHitVolumes) {
  // Set before the world is built, because this flag decides how the vehicle and the mission are
  // set up.
  MyGameManager::helicopter = true;
  StartWorld(R"({"name": "Ladders", "components": [{"type": "MissionScript", "carFireList": ["Car1"],
      "ladderPointList": ["Window1", "Window2"]}],
    "children": [{"template": "Fire", "name": "Car1"}, {"name": "Window1"}, {"name": "Window2"}]})");
  // Measured before StartMission, which multiplies the hit volume by 1.5 for a helicopter.
  const glm::vec3 before = Fire("Car1").colliderGameObject->transform().localScale();
  mission->StartMission();
  EXPECT_TRUE(mission->ladderPointList.empty());
  EXPECT_FALSE(engine.Find("Window1"));
  EXPECT_FALSE(engine.Find("Window2"));
  EXPECT_EQ(Fire("Car1").colliderGameObject->transform().localScale(), before * 1.5f);
  // Burnt down to half it keeps three quarters of the wider volume, not of the narrow one.
  FireScript& fire = Fire("Car1");
  // From 25, integer division gives 12 hits and leaves 13, so r = 0.52 and the volume keeps 0.5 +
  // 0.26 = 0.76 of its widened size.
  const int start = fire.health;
  Hit(fire, start / 2);
  const float r = static_cast<float>(fire.health) / static_cast<float>(start);
  EXPECT_NEAR(fire.colliderGameObject->transform().localScale().x, before.x * 1.5f * (0.5f + 0.5f * r),
              1e-4f);
}

TEST_F(MissionTest, StartingAtTheSitePutsTheVehicleThereFacingTheFirstFire) {
  StartWorld(kOneFire);
  ASSERT_TRUE(PlayerCar::playerCarGo);
  // Written before StartMission, which reads it to decide where the vehicle begins.
  mission->startFromDP = true;
  mission->StartMission();
  fc::Transform& car = PlayerCar::playerCarGo->transform();
  // The vehicle is put one unit above the mission's position. The fire lies at z 30 in the world,
  // so facing it means looking along +Z.
  EXPECT_NEAR(glm::distance(car.position(), glm::vec3(0, 1, 20)), 0.0f, 1e-4f);
  EXPECT_NEAR(car.forward().z, 1.0f, 1e-4f) << "the fire stands straight ahead, 10 units along +Z";
}

}  // namespace
}  // namespace game::test
