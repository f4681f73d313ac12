/*
 * Checks what a claimed daily reward adds to the saved game: ClaimReward turns a unit name and an
 * amount into a vehicle or stars, and the tests read the result back through MyGameSaver.
 */
#include "engine/services/daily_rewards.hpp"

#include "../core/game_fixture.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/menus/main_menu_scene_script.hpp"

namespace game::test {
namespace {

class ClaimTest : public GameTest {
 protected:
  ClaimTest() { calendar = engine.CreateObject("Calendar")->AddComponent<fc::DailyRewards>(); }
  void Claim(const char* unit, int amount) {
    MainMenuSceneScript::ClaimReward(*calendar, {amount, unit, ""});
  }
  // Lists the owned vehicles in rising order. Vehicle 0 appears without being granted, as a fresh
  // save already owns it.
  std::vector<int> Owned() {
    std::vector<int> owned;
    for (int n = 0; n < 6; ++n)
      if (MyGameSaver::GetPlayerCars(n)) owned.push_back(n);
    return owned;
  }
  fc::DailyRewards* calendar = nullptr;
};

TEST_F(ClaimTest, AFireEngineUnlocksTheFirstOneNotOwnedUntilAllFiveAre) {
  MyGameSaver::SetPlayerCars(1);
  MyGameSaver::SetPlayerCars(2);
  // 0, 1 and 2 are owned by now, so the first free one is 3.
  Claim("Firetruck", 1);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 1, 2, 3}));
  Claim("Firetruck", 1);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 1, 2, 3, 4}));
  // Every fire engine owned: nothing more, and never the helicopter.
  Claim("Firetruck", 1);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ClaimTest, StarsAddTheAmountTheHelicopterIsVehicleFiveAndOtherUnitsGiveNothing) {
  MyGameSaver::SetPlayerMoney(7);
  Claim("Stars", 5);
  // The amount is added to what was there: 7 + 5 = 12.
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 12);
  Claim("Helicopter", 1);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 5}));
  // Unit names compare exactly.
  Claim("stars", 5);
  Claim("Coins", 5);
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 12);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 5}));
}

}  // namespace
}  // namespace game::test
