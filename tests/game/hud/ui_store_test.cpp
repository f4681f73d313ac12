/*
 * Plays the shop panel that the HUD's start button opens, on a small generated mission, and checks
 * what taking a card changes. Each test opens the shop through Open, then clicks cards directly or
 * through Buy, which also leaves time for a rewarded video. The effects are read from the mission,
 * the gun and the game manager, the state of a card from its own widgets, and ad requests from the
 * event log counted from a Mark onward. Open has to come first, as store is null until the HUD
 * exists.
 */
#include "game/hud/ui_store.hpp"

#include <gtest/gtest.h>

#include "engine/services/ad_services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/missions/mission_fixture.hpp"
#include "game/vehicles/gun_script.hpp"

namespace game::test {
namespace {

// A mission of `seconds` with one vehicle fire, in the small world with the real HUD and its shop.
std::string MissionOf(int seconds) {
  // carFireList refers to the child fire by its name, so both places have to say Fire1.
  return R"({"name": "ShopMission", "transform": {"position": [0, 0, 30]},
    "components": [{"type": "MissionScript", "star1Time": )" +
         std::to_string(seconds) + R"(, "carFireList": ["Fire1"]}],
    "children": [{"template": "Fire", "name": "Fire1"}]})";
}

class UIStoreTest : public MissionWorldTest {
 protected:
  // Returns void because ASSERT_NE leaves the function with a plain return.
  void Open(int missionSeconds = 120) {
    StartWorld(MissionOf(missionSeconds));
    hud->btnStart->Click();
    Seconds(0.3);
    store = hud->panelStore->GetComponent<UIStore>();
    ASSERT_NE(store, nullptr);
    // Both the engine's own ads and the network have an ad ready, so the result of a paid card
    // depends on the reward outcome alone.
    ads.engineService().SetFill(fc::AdFill::Ready);
    ads.network().SetFill(fc::AdFill::Ready);
  }
  // The marker is read as the card's first child, so another child put in front of it would be
  // read instead.
  static bool Marker(const fc::Ref<fc::Button>& card) {
    return card->transform().GetChild(0)->gameObject().activeSelf();
  }
  // A card without a CanvasGroup counts as fully opaque.
  static float Alpha(const fc::Ref<fc::Button>& card) {
    auto* group = card->gameObject().GetComponent<fc::CanvasGroup>();
    return group ? group->alpha : 1.0f;
  }
  // Clicks a card and lets its video, if any, play to the end.
  void Buy(const fc::Ref<fc::Button>& card) {
    card->Click();
    // The half second past the video's length leaves time for the reward to arrive.
    Seconds(ads.settings().rewardedSeconds + 0.5);
  }

  // Bound while the fixture is built, unlike store, which Open fills in.
  fc::AdServices& ads = *engine.GetSystem<fc::AdServices>();
  UIStore* store = nullptr;
};

TEST_F(UIStoreTest, TheFirstPickIsFreeAndFlipsIntoTheStartAtTheDestinationInItsPlace) {
  Open();
  ASSERT_FALSE(store->btnDP->gameObject().activeSelf());
  for (auto* card : {&store->btnWater, &store->btnTime, &store->btnSpeed}) EXPECT_FALSE(Marker(*card));
  auto* gun = engine.FindObjectOfType<GunScript>();
  ASSERT_NE(gun, nullptr);
  const int tank = gun->startBullets;
  const int waterPlace = store->btnWater->transform().GetSiblingIndex();

  const size_t mark = Mark();
  store->btnWater->Click();
  // Integer division drops the rest: a tank of 10 would become 10 + 2 = 12.
  EXPECT_EQ(gun->startBullets, tank + tank / 4) << "the boost applies at once";
  EXPECT_EQ(Count("ad", "request", mark), 0) << "the first pick never shows an ad";
  EXPECT_EQ(ads.screen().video(), nullptr);
  EXPECT_TRUE(Marker(store->btnTime));
  EXPECT_TRUE(Marker(store->btnSpeed));

  // At 0.2 s the card is still flipping and can be clicked again; the further 0.4 s takes it to
  // the end.
  Seconds(0.2);
  store->btnWater->Click();
  EXPECT_EQ(Count("ad", "request", mark), 0) << "the flipping card takes no second click";
  Seconds(0.4);
  EXPECT_FALSE(store->btnWater->gameObject().activeSelf());
  ASSERT_TRUE(store->btnDP->gameObject().activeSelf());
  EXPECT_EQ(store->btnDP->transform().GetSiblingIndex(), waterPlace);
  EXPECT_TRUE(Marker(store->btnDP));
  EXPECT_NEAR(store->btnDP->transform().localEulerAngles().y, 0.0f, 0.01f) << "face-on after the flip";
  EXPECT_EQ(gun->startBullets, tank + tank / 4);
}

TEST_F(UIStoreTest, TheTimeCardAddsAQuarterOfTheMissionTimeTruncated) {
  Open(120);
  // 120 gains 30 and gives 150; a quarter of 90 is 22.5, cut to 22, which gives 112.
  for (auto [seconds, boosted] : {std::pair{120, 150}, std::pair{90, 112}}) {
    mission->star1Time = seconds;
    UIStore::AddTimeBoost();
    EXPECT_EQ(mission->star1Time, boosted) << seconds;
  }
}

TEST_F(UIStoreTest, TheBoostsApplyBeforeTheCountdownStarts) {
  Open(120);
  store->btnTime->Click();
  hud->btnStoreContinue->Click();
  Seconds(0.5);
  // 120 s + 30 s is 2:30, and half a second after Continue the clock already reads 2:29.
  EXPECT_EQ(hud->textTime->text, "2:29") << "the countdown starts from 150 s";
}

TEST_F(UIStoreTest, TheSpeedCardSetsTheCrushAtOnce) {
  Open();
  EXPECT_FALSE(MyGameManager::myGameManager->aiCrush);
  store->btnSpeed->Click();
  EXPECT_TRUE(MyGameManager::myGameManager->aiCrush);
}

TEST_F(UIStoreTest, FurtherCardsCostAWatchedVideoEachAndAreTakenOnce) {
  Open(100);
  // Speed uses up the free pick, so the cards that follow cost a video; the wait lets its flip
  // finish and bring up btnDP.
  store->btnSpeed->Click();
  Seconds(0.6);

  ads.SetRewardOutcome(fc::RewardOutcome::Skip);
  Buy(store->btnTime);
  EXPECT_EQ(mission->star1Time, 100) << "a skipped video changes nothing";
  EXPECT_TRUE(Marker(store->btnTime));
  EXPECT_TRUE(store->btnTime->enabled());

  ads.SetRewardOutcome(fc::RewardOutcome::Finish);
  Buy(store->btnTime);
  EXPECT_EQ(mission->star1Time, 125);
  EXPECT_FALSE(Marker(store->btnTime));
  EXPECT_FLOAT_EQ(Alpha(store->btnTime), 0.25f);
  EXPECT_FALSE(store->btnTime->enabled());
  const size_t mark = Mark();
  Buy(store->btnTime);
  EXPECT_EQ(Count("ad", "request", mark), 0) << "a bought card takes no more clicks";
  EXPECT_EQ(mission->star1Time, 125);

  EXPECT_FALSE(mission->startFromDP);
  Buy(store->btnDP);
  EXPECT_TRUE(mission->startFromDP);
  EXPECT_FALSE(Marker(store->btnDP));
  EXPECT_FLOAT_EQ(Alpha(store->btnDP), 0.25f);
  EXPECT_FALSE(store->btnDP->enabled());
}

TEST_F(UIStoreTest, WithoutAWaterCannonTheWaterCardDoesNothing) {
  Open();
  // The frame that follows lets the destruction take effect before the click.
  for (auto* gun : engine.FindObjectsOfType<GunScript>()) engine.Destroy(gun);
  Frames(1);
  store->btnWater->Click();
  EXPECT_TRUE(Marker(store->btnTime)) << "the pick still counts";
}

}  // namespace
}  // namespace game::test
