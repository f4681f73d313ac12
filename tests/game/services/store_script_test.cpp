/*
 * Tests the bonus store screen on a running engine with its ad services. The constructor builds
 * the store from its template but leaves it switched off, so a test can first set the balance,
 * time scale or ad outcome and then call Open, which activates the container and runs a frame.
 * From there the tests click buttons, let time pass and read the results from the saved money, the
 * label and the engine's event log.
 */
#include "game/services/store_script.hpp"

#include <gtest/gtest.h>

#include "../core/game_fixture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/services/ad_services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_saver.hpp"

namespace game::test {
namespace {

class StoreScriptTest : public GameTest {
 protected:
  StoreScriptTest() {
    container = engine.Instantiate(engine.resources().GetTemplate("BonusStore"));
    container->SetActive(false);
    // The container is already inactive here, so the search has to be told to include inactive
    // objects.
    store = container->GetComponentInChildren<StoreScript>(true);
    ads.engineService().SetFill(fc::AdFill::Ready);
    ads.network().SetFill(fc::AdFill::Ready);
  }
  void Open() {
    container->SetActive(true);
    Frames(1);
  }
  // Requests since `from`, by the facade's routing log.
  int Requests(size_t from) {
    int n = 0;
    auto& events = engine.events().events();
    for (size_t i = from; i < events.size(); ++i) n += events[i].kind == "ad" && events[i].name == "request";
    return n;
  }

  fc::AdServices& ads = *engine.GetSystem<fc::AdServices>();
  fc::GameObject* container = nullptr;
  StoreScript* store = nullptr;
};

TEST_F(StoreScriptTest, OpenedFromAPausedGameItRunsAtNormalSpeedUntilBack) {
  ASSERT_NE(store, nullptr);
  engine.time().SetTimeScale(0.0001f);
  Open();
  EXPECT_EQ(StoreScript::storeScript.get(), store);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  Seconds(1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  store->btnBack->Click();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0001f);
  Seconds(0.4);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(StoreScriptTest, TheVideoPaysAThousandOncePerVisitAndOnePressAsksForOneVideo) {
  MyGameSaver::SetPlayerMoney(25);
  Open();
  store->btnBack->Click();
  // The container needs this time to switch itself off; without it the second Open would not
  // activate it anew.
  Seconds(0.4);
  Open();
  const size_t mark = engine.events().events().size();
  store->btnM1->Click();
  EXPECT_EQ(Requests(mark), 1) << "the store opened twice still asks once per press";
  // The press alone pays nothing. The money comes once the video has run its length: 25 + 1000 =
  // 1025.
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 25);
  Seconds(ads.settings().rewardedSeconds + 0.2);
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 1025);
  EXPECT_EQ(store->playerMoneyLabel->text, "T$1,025");
  EXPECT_FALSE(store->btnM1->IsInteractable());
  const size_t after = engine.events().events().size();
  store->btnM1->Click();
  EXPECT_EQ(Requests(after), 0);
}

TEST_F(StoreScriptTest, ASkippedVideoPaysNothing) {
  ads.SetRewardOutcome(fc::RewardOutcome::Skip);
  Open();
  store->btnM1->Click();
  Seconds(ads.settings().rewardedSeconds + 0.2);
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 0);
  EXPECT_TRUE(store->btnM1->IsInteractable());
}

TEST_F(StoreScriptTest, AnUnsetBalanceStartsAtTenThousandFiveHundredAndReadsInTheLanguagesGrouping) {
  // -1 marks a balance that was never set, and opening the store replaces it.
  MyGameSaver::SetPlayerMoney(-1);
  Open();
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 10500);
  EXPECT_EQ(store->playerMoneyLabel->text, "T$10,500");
  struct Case {
    int balance, column;
    const char* text;
  };
  // Column 0 groups with commas, 3 with dots and 1 with a space; 999 is too short to group, and a
  // minus sign follows the T$.
  for (Case c : {Case{10500, 0, "T$10,500"}, Case{1234567, 3, "T$1.234.567"}, Case{10500, 1, "T$10 500"},
                 Case{999, 0, "T$999"}, Case{0, 5, "T$0"}, Case{-2500, 0, "T$-2,500"}})
    EXPECT_EQ(StoreScript::MoneyText(c.balance, c.column), c.text);
}

}  // namespace
}  // namespace game::test
