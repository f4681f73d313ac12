/*
 * Drives MyGUIManager through a mission as a player would: meters, intro, pause, the panels for a
 * done or failed mission, the rewarded skip and the switch between control sets. Each test starts
 * in a small mission world, calls the HUD or clicks its buttons, lets time run and then checks
 * panels, saved progress or the engine's event log. Mark() notes a place in that log, and counts
 * start from there, so earlier events do not interfere. Many checks stand just before or just
 * after a delay, so the lengths of the waits are part of what is tested.
 */
#include "game/hud/my_gui_manager.hpp"

#include <limits>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/input/touch_control.hpp"
#include "engine/services/ad_services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/control_layout_editor.hpp"
#include "game/menus/game_localization.hpp"
#include "game/missions/mission_fixture.hpp"
#include "game/services/ads_manager.hpp"

namespace game::test {
namespace {

// The single fire has health 2, which is the value startFireHp must take once the mission has
// begun.
constexpr const char* kHudMission = R"({"name": "HudMission", "transform": {"position": [0, 0, 20]},
  "components": [{"type": "MissionScript", "star1Time": 120, "carFireList": ["Fire1"]}],
  "children": [{"template": "Fire", "name": "Fire1", "overrides": {"FireScript": {"health": 2}}}]})";

class HudTest : public MissionWorldTest {
 protected:
  void SetUp() override { StartWorld(kHudMission); }
  // Looping keeps the source playing however short the clip is, so that it still counts as playing
  // when a pause looks for it.
  fc::AudioSource* PlayingSource(const char* name) {
    auto* source = engine.CreateObject(name)->AddComponent<fc::AudioSource>();
    source->clip = engine.resources().GetClip("fire");
    source->loop = true;
    source->Play();
    return source;
  }
  // Real times after `from` at which the clip started.
  std::vector<double> StartTimes(const std::string& clip, size_t from) {
    // Real time is collected because the star sequence runs while game time almost stands still.
    std::vector<double> times;
    auto& events = engine.events().events();
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].kind == "sound" && events[i].name == clip) times.push_back(events[i].realTime);
    return times;
  }
};

TEST_F(HudTest, MetersShowTheirTexts) {
  // Minutes round down and the seconds stay between 0 and 59, also below zero: -61 is -2 minutes
  // plus 59 seconds. The smallest int checks that nothing overflows on the way: -35791395 * 60 +
  // 52 = -2147483648.
  struct TimerCase {
    int t, a;
    const char* text;
  } timers[] = {{65, 120, "1:05"},   {0, 90, "0:00"},
                {600, 600, "10:00"}, {59, 60, "0:59"},
                {-61, 60, "-2:59"},  {std::numeric_limits<int>::min(), 600, "-35791395:52"}};
  for (auto& c : timers) {
    hud->SetTimer(c.t, c.a);
    EXPECT_EQ(hud->textTime->text, c.text);
    // The slider holds 0 to 1; a count below zero only has to read sensibly as text.
    if (c.t >= 0) {
      EXPECT_FLOAT_EQ(hud->sliderTime->value, static_cast<float>(c.t) / c.a);
    }
  }
  // The text drops the fraction while the slider keeps it: 37 of 200 is 18.5 percent, shown as 18%
  // with the slider at 0.185.
  struct WaterCase {
    int a, c;
    const char* text;
    float share;
  } waters[] = {{37, 200, "18%", 0.185f}, {200, 200, "100%", 1.0f}, {0, 120, "0%", 0.0f}};
  for (auto& c : waters) {
    hud->SetWater(c.a, c.c);
    EXPECT_EQ(hud->textWater->text, c.text);
    EXPECT_FLOAT_EQ(hud->sliderWater->value, c.share);
  }
  hud->SetFire(2, 5);
  EXPECT_EQ(hud->textFire->text, "2/5");
  hud->SetSpeed(42);
  EXPECT_EQ(hud->textSpeed->text, "42 km/h");
  // A bool instead of a number switches the readout off, and it does so on the label's parent, so
  // what surrounds the text goes too.
  hud->SetSpeed(false);
  EXPECT_FALSE(hud->textSpeed->transform().parent()->gameObject().activeSelf());
  hud->SetFireHp(5, 20);
  EXPECT_FLOAT_EQ(hud->sliderFire->value, 0.25f);
}

TEST_F(HudTest, TheLevelLabelNamesTheMissionNumberAndTheCount) {
  // The list is filled up with copies of its first mission because the label takes its count from
  // the list's length. The label was written when the HUD started, so OnFirstFrame() is called
  // again to renew it.
  MyGameManager::myGameManager->world1MissionList.resize(40,
                                                         MyGameManager::myGameManager->world1MissionList[0]);
  hud->OnFirstFrame();
  EXPECT_EQ(hud->labelLevel->text, GameLocalization::GetCL(150) + " 1 / 40");
}

TEST_F(HudTest, TheIntroMutesWhatPlaysAndItsOwnSoundsEndWithTheMissionStart) {
  EXPECT_FALSE(hud->panelMain->activeSelf());
  EXPECT_TRUE(hud->panelStart->activeSelf());
  auto* helicopter = engine.Find("IntroHelicopterSound")->GetComponent<fc::AudioSource>();
  auto* news = engine.Find("IntroNewsSound")->GetComponent<fc::AudioSource>();
  EXPECT_TRUE(helicopter->isPlaying());
  EXPECT_FALSE(helicopter->mute) << "started after the mute, so it is heard";
  EXPECT_TRUE(helicopter->loop);
  EXPECT_FALSE(news->loop);
  EXPECT_TRUE(engine.Find("StartMissionFireSound"));

  Seconds(3.1);
  EXPECT_TRUE(hud->panelBubble->activeSelf()) << "the hint comes 3 s into the intro";
  EXPECT_FALSE(hud->labelBubble->text.empty());

  hud->btnStart->Click();
  Seconds(0.3);
  EXPECT_TRUE(hud->panelStore->activeSelf());
  hud->btnStoreContinue->Click();
  EXPECT_TRUE(hud->panelFade->activeSelf());
  // Zero here shows that the click has only begun the fade. After the next 0.3 s the value is 2,
  // the health of the mission's one fire.
  EXPECT_EQ(mission->startFireHp, 0) << "the mission starts behind the fade, 0.25 s later";
  Seconds(0.3);
  EXPECT_EQ(mission->startFireHp, 2);
  EXPECT_TRUE(hud->panelMain->activeSelf());
  EXPECT_FALSE(helicopter->isPlaying());
  EXPECT_FALSE(news->isPlaying());
  Frames(1);
  EXPECT_FALSE(engine.Find("StartMissionFireSound"));
  EXPECT_TRUE(engine.Find("IntroHelicopterSound")) << "the stopped sound objects stay";
}

TEST_F(HudTest, PauseMutesWhatPlaysAndDropsTheTimeScaleAfterAFifteenthOfASecondResumeWins) {
  fc::AudioSource* radio = PlayingSource("Radio");
  fc::AudioSource* engineSound = PlayingSource("Engine");
  MyGUIManager::PauseGame(true);
  EXPECT_TRUE(radio->mute);
  EXPECT_TRUE(engineSound->mute);
  // Muting is a single pass over the sources playing at the moment of the pause; one started
  // afterwards stays audible, which lets a panel's own sounds be heard.
  fc::AudioSource* later = PlayingSource("StartedAfter");
  EXPECT_FALSE(later->mute);
  // The two waits of 0.1 s lie on either side of the 0.15 s delay: the scale is still 1 at 0.1 s
  // and has dropped at 0.2 s.
  Seconds(0.1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0001f);

  // One of the muted sources disappears during the pause. The resume must pass over it and still
  // give the other its sound back.
  engine.Destroy(engineSound->gameObject().GetComponent<fc::AudioSource>());
  Frames(1);
  MyGUIManager::PauseGame(false);
  EXPECT_FALSE(radio->mute);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);

  // A resume within 0.15 s of a pause wins over the drop still pending.
  MyGUIManager::PauseGame(true);
  Seconds(0.05);
  MyGUIManager::PauseGame(false);
  // Long enough for the drop to have come at 0.15 s if the resume had not cancelled it.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(HudTest, ThreeStarsPlayThreeCoinsOnRealTimeUnderThePause) {
  size_t mark = Mark();
  const double start = engine.time().unscaledTime();
  // Taken before the stars light up. The last check needs it: an alpha of 1 at the end proves
  // something only if the star did not have it from the start.
  const glm::vec4 dim = hud->mdStarsList[2]->GetComponent<fc::Image>()->color;
  hud->SetDoneMission(3);
  EXPECT_TRUE(hud->panelMissionDone->activeSelf());
  EXPECT_TRUE(hud->panelBg->activeSelf());
  // 0.8 s is past the 0.15 s after which a pause drops the time scale, and the coins at 1.2 s and
  // 1.7 s still have to come.
  Seconds(0.8);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0001f) << "the sequence runs under the pause";
  // Now 1.5 s in, 0.3 s after the second coin, when its star is still enlarged.
  Seconds(0.7);
  EXPECT_GT(hud->mdStarsList[1]->transform().localScale().x, 1.0f) << "the second star pulses";
  Seconds(1.0);
  auto times = StartTimes("coin", mark);
  ASSERT_EQ(times.size(), 3u);
  const double expected[] = {0.7, 1.2, 1.7};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i] - start, expected[i], 0.05);
  EXPECT_EQ(hud->mdStarsList[2]->transform().localScale(), glm::vec3(1.0f)) << "back after the pulse";
  EXPECT_FLOAT_EQ(hud->mdStarsList[2]->GetComponent<fc::Image>()->color.a, 1.0f);
  EXPECT_NE(dim.a, 1.0f);
}

TEST_F(HudTest, OneStarLightsOnlyTheFirstAndPlaysOneCoin) {
  size_t mark = Mark();
  const double start = engine.time().unscaledTime();
  const glm::vec4 dim = hud->mdStarsList[1]->GetComponent<fc::Image>()->color;
  hud->SetDoneMission(1);
  // Runs past 1.2 s and 1.7 s, where the coins of a second and third star would sound.
  Seconds(2.5);
  auto times = StartTimes("coin", mark);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0] - start, 0.7, 0.05);
  EXPECT_EQ(hud->mdStarsList[1]->GetComponent<fc::Image>()->color, dim);
  EXPECT_FLOAT_EQ(hud->mdStarsList[0]->GetComponent<fc::Image>()->color.a, 1.0f);
}

TEST_F(HudTest, RestartAfterADoneMissionStepsTheIndexBackAndReloadsTheVillage) {
  MyGameSaver::SetCMission(7);  // mission 7 (index 6) was just completed
  hud->SetDoneMission(2);
  // Marked after the panel is open, so that the counts cover what the click causes.
  size_t mark = Mark();
  hud->btnMDRestart->Click();
  EXPECT_EQ(MyGameSaver::CMission(), 6);
  Seconds(0.5);
  EXPECT_EQ(Count("load", "W0", mark), 1);
  EXPECT_EQ(Count("ad", "request", mark), 1) << "an interstitial is asked for before the reload";
}

TEST_F(HudTest, TheRewardedSkipStoresNoStarsAdvancesAndLoadsHalfASecondLater) {
  fc::AdServices& ads = *engine.GetSystem<fc::AdServices>();
  // Both sources of ads are emptied, since a video from either would do. Further down, filling one
  // of them is enough.
  ads.engineService().SetFill(fc::AdFill::Empty);
  ads.network().SetFill(fc::AdFill::Empty);
  MyGameSaver::SetCMission(11);
  hud->SetFMission();
  hud->btnMFAds->Click();
  Seconds(1);
  EXPECT_EQ(ads.screen().video(), nullptr);
  EXPECT_EQ(MyGameSaver::CMission(), 11) << "without a video nothing happens";

  ads.engineService().SetFill(fc::AdFill::Ready);
  hud->btnMFAds->Click();
  ASSERT_NE(ads.screen().video(), nullptr);
  // Stops 0.2 s short of the video's end. The next wait of 0.3 s goes 0.1 s beyond it, where the
  // reward must have been given.
  Seconds(ads.settings().rewardedSeconds - 0.2);
  EXPECT_EQ(MyGameSaver::CMission(), 11) << "the reward comes at the end of the video";
  size_t mark = Mark();
  Seconds(0.3);
  EXPECT_EQ(MyGameSaver::GetMissionStars(11), 0);
  EXPECT_EQ(MyGameSaver::CMission(), 12);
  EXPECT_EQ(Count("analytics", "DiscardLevel", mark), 1);
  // This makes 0.45 s since the end of the video, just under the half second before the load.
  // Another 0.5 s brings it to 0.95 s, by when the world must have been loaded once.
  Seconds(0.35);
  EXPECT_EQ(Count("load", "W0", mark), 0);
  Seconds(0.5);
  EXPECT_EQ(Count("load", "W0", mark), 1);
}

TEST_F(HudTest, TheRewardedSkipOfTheWorldsLastMissionEndsInTheGameDonePanel) {
  MyGameSaver::SetCMission(39);  // the last of the world's forty
  hud->SetFMission();
  fc::AdServices& ads = *engine.GetSystem<fc::AdServices>();
  ads.engineService().SetFill(fc::AdFill::Ready);
  size_t mark = Mark();
  hud->btnMFAds->Click();
  Seconds(ads.settings().rewardedSeconds + 0.1);
  EXPECT_EQ(MyGameSaver::GetMissionStars(39), 0);
  EXPECT_EQ(MyGameSaver::CMission(), 39) << "the index never passes the world's list";
  // Leaves time for the load that follows a skip after half a second, so that its absence below
  // means something.
  Seconds(1.0);
  EXPECT_TRUE(hud->panelGameDone->activeSelf());
  EXPECT_FALSE(hud->panelMissionF->activeSelf());
  EXPECT_EQ(Count("load", "W0", mark), 0) << "no replay of the last mission";
}

// Restart, continue and the rewarded skip play on in the world that runs, not always in the village: here
// a world scene of another name. A HUD in a scene built in code (the other tests) reloads the village.
TEST_F(HudTest, EveryWayOnFromAMissionReloadsTheRunningWorld) {
  // The button is a pointer to a member, not a button, because each round loads a new scene and
  // with it a new HUD. The flag says which panel must be open for the button: mission done or
  // mission failed.
  struct Case {
    const char* name;
    fc::Ref<fc::Button> MyGUIManager::*button;
    bool done;
  } cases[] = {{"pause restart", &MyGUIManager::btnPRestart, false},
               {"done restart", &MyGUIManager::btnMDRestart, true},
               {"done continue", &MyGUIManager::btnMDContinue, true},
               {"failed restart", &MyGUIManager::btnMFRestart, false},
               {"rewarded skip", &MyGUIManager::btnMFAds, false}};
  fc::AdServices& ads = *engine.GetSystem<fc::AdServices>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Continue and skip move the index on, so each round sets it back to the first mission.
    MyGameSaver::SetCMission(0);
    ASSERT_TRUE(engine.LoadSceneNow("OnFootTest"));
    Frames(2);
    // A second mission, so that the skip has one to go on to.
    auto& missions = MyGameManager::myGameManager->world1MissionList;
    missions.push_back(missions.front());
    // The fixture's own hud belongs to the scene that was just replaced; the HUD of the loaded
    // scene is fetched anew.
    MyGUIManager* world = MyGUIManager::myGuiManager.get();
    ASSERT_NE(world, nullptr);
    if (c.done)
      world->SetDoneMission(1);
    else
      world->SetFMission();
    ads.engineService().SetFill(fc::AdFill::Ready);
    // The load at the top of the round lies before the mark, so exactly one load must come from
    // the button.
    size_t mark = Mark();
    ASSERT_TRUE(world->*c.button);
    (world->*c.button)->Click();
    // One wait serves all five cases: it covers the video of the skip and the delay after it, and
    // is more than long enough for the plain buttons.
    Seconds(ads.settings().rewardedSeconds + 2.0);
    EXPECT_EQ(Count("load", "OnFootTest", mark), 1);
    EXPECT_EQ(Count("load", "W0", mark), 0);
  }
}

TEST_F(HudTest, ControlSetsFollowThePlayModes) {
  auto active = [](const std::vector<fc::Ref<fc::GameObject>>& list) {
    int n = 0;
    for (auto& o : list) n += o->activeSelf();
    return n;
  };
  hud->ShowCarController();
  // Checked without letting any time pass, so the controls that leave must be switched off within
  // the call itself.
  EXPECT_FALSE(hud->helicopterControllerList[0]->activeSelf()) << "the helicopter's stick goes at once";
  EXPECT_TRUE(hud->helicopterControllerList[1]->activeSelf()) << "a control in both drive sets stays";
  hud->ShowWaterGunController();
  // Gives the switch time to finish before the controls are counted. The later modes wait for the
  // same reason.
  Seconds(0.3);
  EXPECT_EQ(active(hud->gunControllerList), 2);
  EXPECT_FALSE(hud->carControllerList[0]->activeSelf());
  EXPECT_FALSE(hud->panelMiniMap->activeSelf());
  hud->ShowLadderController();
  Seconds(0.3);
  EXPECT_TRUE(hud->ladderControllerList[0]->activeSelf());
  hud->ShowFpsController();
  Seconds(0.3);
  EXPECT_EQ(active(hud->fpsControllerList), static_cast<int>(hud->fpsControllerList.size()));
  EXPECT_FALSE(hud->transform().Find("panelMain/ctrlAim")->gameObject().activeSelf())
      << "the cannon's aiming stick goes on foot";
  fc::GameObject* ladderOnly = &hud->transform().Find("panelMain/ctrlLadder")->gameObject();
  EXPECT_FALSE(ladderOnly->activeSelf()) << "a ladder-only control goes on foot";
}

// A control in both the drive and the cannon set is never hidden on the switch: it stays on screen and
// fades in again from nothing.
TEST_F(HudTest, AControlSharedByTheDriveAndCannonSetsBlinksThroughTheSwitch) {
  // Put into both lists by the test, so the switch has to hide it with one set and show it with
  // the other.
  fc::Ref<fc::GameObject> shared = &hud->transform().Find("panelMain/btnCamera")->gameObject();
  hud->carControllerList.push_back(shared);
  hud->gunControllerList.push_back(shared);
  hud->ShowWaterGunController();
  Frames(1);
  ASSERT_TRUE(shared->activeSelf());
  const float early = shared->GetComponent<fc::CanvasGroup>()->alpha;
  // One frame after the switch the fade has restarted and is still near its beginning; a control
  // left untouched would have stayed at 1.
  EXPECT_LT(early, 0.5f);
  Seconds(0.3);
  EXPECT_TRUE(shared->activeSelf());
  EXPECT_FLOAT_EQ(shared->GetComponent<fc::CanvasGroup>()->alpha, 1.0f);
}

// The layout mode shows every set whatever the mission is doing, and Done leaves each play mode's
// controls as it found them: shown or not, faded or not, hidden by the mission or not, taking touches.
TEST_F(HudTest, TheLayoutModeLeavesEachPlayModeAsItFoundIt) {
  auto* editor = hud->gameObject().GetComponent<ControlLayoutEditor>();
  ASSERT_NE(editor, nullptr);
  fc::GameObject* panelMain = editor->panelMain.get();
  // Writes one line for each component below the main panel, inactive objects included, with the
  // state that the layout mode could disturb. Comparing lines of text makes a failure name the
  // object and component concerned.
  auto snapshot = [&] {
    std::vector<std::string> state;
    for (fc::Component* c : panelMain->GetComponentsInChildren<fc::Component>(true)) {
      // The mode's own handles stay on the controls, switched off.
      if (auto* handle = dynamic_cast<ControlHandle*>(c)) {
        // Holds for the snapshot taken before as well as after the mode, so no handle may be left
        // switched on from an earlier round. Handles are then left out of the list, as the mode
        // may add them and the two lists must match line by line.
        EXPECT_FALSE(handle->enabled());
        continue;
      }
      fc::GameObject& o = c->gameObject();
      std::string line = o.name + " " + c->typeName() + (o.activeSelf() ? " on" : " off");
      if (auto* group = dynamic_cast<fc::CanvasGroup*>(c)) line += " alpha " + std::to_string(group->alpha);
      if (auto* touch = dynamic_cast<fc::TouchControl*>(c)) line += touch->visible ? " shown" : " hidden";
      if (dynamic_cast<fc::PointerHandler*>(c)) line += c->enabled() ? " taking" : " quiet";
      state.push_back(line);
    }
    return state;
  };
  struct Mode {
    const char* name;
    void (MyGUIManager::*show)();
  };
  // The modes run one after another on the same HUD, so anything the layout mode left behind in
  // one round would carry over into the next.
  const Mode modes[] = {{"drive", &MyGUIManager::ShowCarController},
                        {"cannon", &MyGUIManager::ShowWaterGunController},
                        {"ladder", &MyGUIManager::ShowLadderController},
                        {"on foot", &MyGUIManager::ShowFpsController}};
  for (const Mode& mode : modes) {
    (hud->*mode.show)();
    // The controls must have finished fading before the first snapshot, or their alpha would
    // differ later for reasons that have nothing to do with the layout mode.
    Seconds(0.3);
    const std::vector<std::string> before = snapshot();
    editor->Open();
    ASSERT_TRUE(editor->isOpen()) << mode.name;
    // Steps through the sets with a frame after each, so that showing a set has had its effect
    // before the next one replaces it.
    for (int k = 0; k < 7; ++k) {
      editor->StepSet(+1);
      Frames(1);
    }
    editor->Close();
    // Taken right after Close() with no frame in between: the state has to be restored within the
    // call.
    const std::vector<std::string> after = snapshot();
    // Stops the test on a different length, because the loop below reads both lists by the same
    // index.
    ASSERT_EQ(after.size(), before.size()) << mode.name;
    for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(after[k], before[k]) << mode.name;
  }
}

}  // namespace
}  // namespace game::test
