#include "engine/services/daily_rewards.hpp"

#include "engine/register_engine_types.hpp"
#include "engine/storage/preference_store.hpp"
#include "support/engine_fixture.hpp"

namespace fc {
namespace {

// A calendar of three rewards with a canvas, hosted by a recorder of what the host is asked.
class DailyRewardsTest : public test::EngineTest {
 protected:
  DailyRewardsTest() {
    RegisterEngineTypes();
    DailyRewards::ResetProcess();
    DailyRewards::host = {};
    DailyRewards::host.showMain = [this](bool show) { shown.push_back(show); };
    DailyRewards::host.claimed = [this](DailyRewards&, const DailyReward& r) { paid.push_back(r.amount); };
    (void)DailyRewards::SetToday(2027, 1, 10);
  }
  ~DailyRewardsTest() override {
    DailyRewards::host = {};
    DailyRewards::UseSystemClock();
    DailyRewards::ResetProcess();
  }
  DailyRewards* Make(std::vector<DailyReward> rewards = {
                         {1, "Stars", ""}, {2, "Stars", ""}, {3, "Stars", ""}}) {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->SetActive(false);
    auto* calendar = engine.CreateObject("Calendar")->AddComponent<DailyRewards>();
    calendar->rewards = std::move(rewards);
    calendar->canvas = canvas;
    Frames(1);
    return calendar;
  }
  std::vector<bool> shown;
  std::vector<int> paid;
};

TEST_F(DailyRewardsTest, TheFirstCalendarOfTheProcessGreetsAndLaterOnesStayClosed) {
  DailyRewards* first = Make();
  EXPECT_TRUE(first->canvas->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false}));
  DailyRewards* second = Make();
  EXPECT_FALSE(second->canvas->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(DailyRewardsTest, ACalendarThatCannotStartChangesNothing) {
  DailyRewards* broken = Make({});
  EXPECT_FALSE(broken->initialized());
  EXPECT_FALSE(broken->canvas->activeSelf());
  EXPECT_TRUE(shown.empty());
  broken->Claim();
  EXPECT_TRUE(paid.empty());
  // The greeting is still due for a calendar that works.
  EXPECT_FALSE(DailyRewards::greetedThisProcess());
}

TEST_F(DailyRewardsTest, OneClaimADayInOrderWrappingAfterTheLastAndStoredBeforeItIsPaid) {
  DailyRewards* calendar = Make();
  DailyRewards::host.claimed = [&](DailyRewards& c, const DailyReward& r) {
    // The state is already on disk when the host pays.
    EXPECT_EQ(engine.prefs().GetInt(c.LastDayKey(), -1), DailyRewards::Today());
    paid.push_back(r.amount);
  };
  for (int day = 10; day <= 14; ++day) {
    (void)DailyRewards::SetToday(2027, 1, day);
    calendar->Claim();
    calendar->Claim();
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 1, 2}));
}

// Claimed on the 10th, the clock then goes back: no date before the 11th pays, and the return to the
// 10th does not pay it a second time. The clock note stands in for the claimed note while behind.
TEST_F(DailyRewardsTest, AClockSetBackPaysNoDateTwice) {
  DailyRewards* calendar = Make();
  calendar->claimedNote = engine.CreateObject("ClaimedNote");
  calendar->clockNote = engine.CreateObject("ClockNote");
  calendar->Claim();
  struct Step {
    int month, day;
    bool claimable, clockNote;
  };
  for (const Step& step : {Step{12, 31, false, true}, Step{1, 1, false, true}, Step{1, 9, false, true},
                           Step{1, 10, false, false}, Step{1, 11, true, false}}) {
    (void)DailyRewards::SetToday(step.month == 12 ? 2026 : 2027, step.month, step.day);
    calendar->Open();
    SCOPED_TRACE(std::to_string(step.month) + "/" + std::to_string(step.day));
    EXPECT_EQ(calendar->CanClaim(), step.claimable);
    EXPECT_EQ(calendar->clockNote->activeSelf(), step.clockNote);
    EXPECT_EQ(calendar->claimedNote->activeSelf(), !step.claimable && !step.clockNote);
    calendar->Claim();
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2}));
  EXPECT_FALSE(DailyRewards::SetToday(2027, 2, 30));
}

}  // namespace
}  // namespace fc
