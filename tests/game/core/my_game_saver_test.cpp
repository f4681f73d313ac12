/*
 * Checks how typed settings and progress map onto integer keys in the preference store, and what a
 * new game erases or keeps. Tests write through one side and read through the other: setters are
 * checked against the raw keys, and raw values against the getters. The language cases also
 * involve GameLocalization, whose current column is process-wide state beside the stored keys, so
 * both have to be reset between rounds.
 */
#include "game/core/my_game_saver.hpp"

#include "engine/storage/preference_store.hpp"
#include "game/menus/game_localization.hpp"
#include "game_fixture.hpp"

namespace game::test {
namespace {

class MyGameSaverTest : public GameTest {
 protected:
  // The raw store behind MyGameSaver, for checking keys and values without going through its
  // getters.
  fc::PreferenceStore& prefs() { return engine.prefs(); }
};

TEST_F(MyGameSaverTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 0);
  EXPECT_EQ(MyGameSaver::PlayerCCar(), 0);
  EXPECT_TRUE(MyGameSaver::GetPlayerCars(0));
  // Vehicle 0 is owned from the start, the next one is not.
  EXPECT_FALSE(MyGameSaver::GetPlayerCars(1));
  EXPECT_EQ(MyGameSaver::CMission(), 0);
  EXPECT_EQ(MyGameSaver::ALevel(), 0);
  // A mission with nothing stored reads -1, which keeps it apart from a stored 0.
  for (int m = 0; m < 40; ++m) EXPECT_EQ(MyGameSaver::GetMissionStars(m), -1) << m;
  EXPECT_EQ(MyGameSaver::CCarSens(), 5);
  EXPECT_EQ(MyGameSaver::CFPSSens(), 5);
  EXPECT_EQ(MyGameSaver::CMusic(), 10);
  EXPECT_EQ(MyGameSaver::CShadows(), 1);
  EXPECT_EQ(MyGameSaver::CControls(), 0);
  EXPECT_EQ(MyGameSaver::CDifficulty(), 1);
  EXPECT_FALSE(MyGameSaver::autoGraphics());
  // Reading defaults stores nothing.
  EXPECT_TRUE(prefs().Keys().empty());
}

TEST_F(MyGameSaverTest, PropertiesWriteTheirOwnKey) {
  // The accessors are static, so plain function pointers can hold them.
  struct Case {
    const char* key;
    void (*set)(int);
    int (*get)();
  };
  const Case cases[] = {
      {"playerMoney", &MyGameSaver::SetPlayerMoney, &MyGameSaver::PlayerMoney},
      {"playerCCar", &MyGameSaver::SetPlayerCCar, &MyGameSaver::PlayerCCar},
      {"cMission", &MyGameSaver::SetCMission, &MyGameSaver::CMission},
      {"ALevel", &MyGameSaver::SetALevel, &MyGameSaver::ALevel},
      {"cShadows", &MyGameSaver::SetCShadows, &MyGameSaver::CShadows},
      {"cCarSens", &MyGameSaver::SetCCarSens, &MyGameSaver::CCarSens},
      {"cFPSSens", &MyGameSaver::SetCFPSSens, &MyGameSaver::CFPSSens},
      {"cMusic", &MyGameSaver::SetCMusic, &MyGameSaver::CMusic},
      {"cControls", &MyGameSaver::SetCControls, &MyGameSaver::CControls},
      {"cDifficulty", &MyGameSaver::SetCDifficulty, &MyGameSaver::CDifficulty},
  };
  // Every row gets its own value, 41 up to 50, so a value left by an earlier row cannot pass for
  // the new one.
  int value = 41;
  for (const Case& c : cases) {
    c.set(value);
    // The fallback -99 is never written, so a setter that used another key would show up here.
    EXPECT_EQ(prefs().GetInt(c.key, -99), value) << c.key;
    EXPECT_EQ(c.get(), value) << c.key;
    ++value;
  }
  // Values outside the usual ranges are kept as they are; readers clamp where it matters.
  MyGameSaver::SetCMission(99);
  EXPECT_EQ(MyGameSaver::CMission(), 99);
}

TEST_F(MyGameSaverTest, BooleansAreOneAndZero) {
  MyGameSaver::SetAutoGraphics(true);
  EXPECT_EQ(prefs().GetInt("autoGraphics"), 1);
  EXPECT_TRUE(MyGameSaver::autoGraphics());
  // Just the exact value 1 reads as true; 2 is not treated as "non-zero".
  prefs().SetInt("autoGraphics", 2);
  EXPECT_FALSE(MyGameSaver::autoGraphics());
  MyGameSaver::SetAutoGraphics(false);
  // With -1 as fallback, a stored 0 can be told from a missing key: false is written, not deleted.
  EXPECT_EQ(prefs().GetInt("autoGraphics", -1), 0);
}

TEST_F(MyGameSaverTest, ComposedKeysUsePlainDecimalNumbers) {
  // The number is appended without padding, so mission 7 is "mission7" and never "mission07".
  // Changing the format would orphan progress already saved.
  EXPECT_EQ(MyGameSaver::MissionKey(7), "mission7");
  EXPECT_EQ(MyGameSaver::MissionKey(12), "mission12");
  EXPECT_EQ(MyGameSaver::PlayerCarsKey(3), "pcars_3");
  MyGameSaver::SetMissionStars(7, 3);
  EXPECT_EQ(prefs().GetInt("mission7", -5), 3);
  EXPECT_FALSE(prefs().HasKey("mission07"));
  EXPECT_EQ(MyGameSaver::GetMissionStars(7), 3);
  MyGameSaver::SetPlayerCars(3);
  EXPECT_EQ(prefs().GetInt("pcars_3"), 1);
  EXPECT_TRUE(MyGameSaver::GetPlayerCars(3));
}

TEST_F(MyGameSaverTest, VehicleZeroIsOwnedWhateverItsKeyHolds) {
  // Even a stored 0 does not take the first vehicle away.
  prefs().SetInt("pcars_0", 0);
  EXPECT_TRUE(MyGameSaver::GetPlayerCars(0));
  // For other vehicles the value must be exactly 1, so 2 does not count as owned.
  prefs().SetInt("pcars_2", 2);
  EXPECT_FALSE(MyGameSaver::GetPlayerCars(2));
}

TEST_F(MyGameSaverTest, GetLocalizationDerivesAndStoresOnFirstUse) {
  struct Case {
    const char* system;
    int expected;
  };
  // The rule has three results: 1 for Ukrainian and Russian, 0 for English, 2 for the other
  // languages tried here.
  for (Case c :
       {Case{"Ukrainian", 1}, Case{"Russian", 1}, Case{"English", 0}, Case{"German", 2}, Case{"Polish", 2}}) {
    // Without clearing the store, the value saved in the round before would be returned and the
    // new system language never looked at.
    prefs().DeleteAll();
    GameLocalization::Reset();
    engine.application().systemLanguage = c.system;
    EXPECT_EQ(MyGameSaver::GetLocalization(), c.expected) << c.system;
    EXPECT_EQ(prefs().GetInt("cLanguage", -1), c.expected) << c.system;
    EXPECT_EQ(GameLocalization::cgl, c.expected) << c.system;
    EXPECT_EQ(MyGameSaver::CLanguage(), c.expected) << c.system;
  }
}

TEST_F(MyGameSaverTest, AStoredLanguageOutlastsTheSystemLanguage) {
  engine.application().systemLanguage = "Ukrainian";
  EXPECT_EQ(MyGameSaver::GetLocalization(), 1);
  // Set by hand as a marker, so that a write to the current column would be noticed below.
  GameLocalization::cgl = -1;
  engine.application().systemLanguage = "German";
  EXPECT_EQ(MyGameSaver::GetLocalization(), 1);
  // The stored value is returned without touching the current column.
  EXPECT_EQ(GameLocalization::cgl, -1);
}

// The setter changes "cLanguage" and the column in memory, but leaves the separate "CGL" key
// alone.
TEST_F(MyGameSaverTest, WritingCLanguageSwitchesTheShownColumn) {
  MyGameSaver::SetCLanguage(4);
  EXPECT_EQ(prefs().GetInt("cLanguage"), 4);
  EXPECT_EQ(GameLocalization::cgl, 4);
  EXPECT_FALSE(prefs().HasKey("CGL"));
}

TEST_F(MyGameSaverTest, NewGameErasesProgressAndKeepsTheSurvivingSettings) {
  // Every value set here differs from its default, so a reset can be told from a value that was
  // kept.
  MyGameSaver::SetPlayerMoney(120);
  MyGameSaver::SetPlayerCCar(3);
  MyGameSaver::SetPlayerCars(3);
  MyGameSaver::SetCMission(12);
  MyGameSaver::SetALevel(12);
  MyGameSaver::SetMissionStars(4, 3);
  MyGameSaver::SetCCarSens(9);
  MyGameSaver::SetCFPSSens(2);
  MyGameSaver::SetCShadows(-1);
  MyGameSaver::SetAutoGraphics(true);
  MyGameSaver::SetCMusic(3);
  // Written straight into the store, to show that the erase also reaches keys set without
  // MyGameSaver.
  prefs().SetInt("calendarDay", 5);

  MyGameSaver::NewGame();

  EXPECT_EQ(prefs().GetInt("cMusic", -1), 3);
  // Never set before, now stored explicitly with their defaults.
  EXPECT_EQ(prefs().GetInt("cControls", -1), 0);
  // The raw key is read with -1 as fallback, because the getter would return 1 even if nothing
  // were stored.
  EXPECT_EQ(prefs().GetInt("cDifficulty", -1), 1);
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 0);
  EXPECT_EQ(MyGameSaver::PlayerCCar(), 0);
  EXPECT_FALSE(MyGameSaver::GetPlayerCars(3));
  EXPECT_EQ(MyGameSaver::CMission(), 0);
  EXPECT_EQ(MyGameSaver::ALevel(), 0);
  EXPECT_EQ(MyGameSaver::GetMissionStars(4), -1);
  EXPECT_EQ(MyGameSaver::CCarSens(), 5);
  EXPECT_EQ(MyGameSaver::CFPSSens(), 5);
  EXPECT_EQ(MyGameSaver::CShadows(), 1);
  EXPECT_FALSE(MyGameSaver::autoGraphics());
  EXPECT_FALSE(prefs().HasKey("calendarDay"));
}

TEST_F(MyGameSaverTest, NewGameCarriesOverStoredControlsAndDifficulty) {
  // The defaults are 0 for controls and 1 for difficulty, so 2 and 0 can only come from what was
  // stored before.
  MyGameSaver::SetCControls(2);
  MyGameSaver::SetCDifficulty(0);
  MyGameSaver::NewGame();
  EXPECT_EQ(MyGameSaver::CControls(), 2);
  EXPECT_EQ(MyGameSaver::CDifficulty(), 0);
}

// A new game keeps the language the player is looking at, in both language keys.
TEST_F(MyGameSaverTest, NewGameKeepsTheShownLanguage) {
  struct Case {
    const char* name;
    const char* system;
    int storedCGL;        // -1: never stored
    int storedCLanguage;  // -1: never stored
    bool looked;          // a text was shown before the reset
    int expected;
  };
  // The expected column is the one shown by the localization, not the result of GetLocalization:
  // Polish gives 5 here, where that rule gives 2.
  const Case cases[] = {
      // German device, first start: the localization shows English; GetLocalization alone would say 2.
      {"german first start", "German", -1, -1, true, 0},
      {"polish first start", "Polish", -1, -1, true, 5},
      {"polish, nothing shown yet", "Polish", -1, -1, false, 5},
      // Chosen in the settings: both keys hold the column.
      {"chosen column 3", "English", 3, 3, true, 3},
      // Only "cLanguage" was written by its three-way rule; the shown column comes from "CGL".
      {"cLanguage differs from CGL", "German", 0, 2, true, 0},
  };
  for (const Case& c : cases) {
    // The order counts: clear the store and the column, then set the language and the keys, and
    // ask for a text last, since the column is settled from what is there at that moment.
    prefs().DeleteAll();
    GameLocalization::Reset();
    engine.application().systemLanguage = c.system;
    // Written as raw keys, because SetCLanguage would also switch the current column and spoil the
    // "nothing shown yet" state.
    if (c.storedCGL != -1) prefs().SetInt("CGL", c.storedCGL);
    if (c.storedCLanguage != -1) prefs().SetInt("cLanguage", c.storedCLanguage);
    if (c.looked) GameLocalization::GetCL(0);

    MyGameSaver::NewGame();

    EXPECT_EQ(GameLocalization::cgl, c.expected) << c.name;
    EXPECT_EQ(prefs().GetInt("CGL", -1), c.expected) << c.name;
    EXPECT_EQ(prefs().GetInt("cLanguage", -1), c.expected) << c.name;
    // The next process sees the same column.
    GameLocalization::Reset();
    // GetLocalization gives 1 for Russian and no row expects 1, so a match means the stored column
    // was read rather than derived again.
    engine.application().systemLanguage = "Russian";
    EXPECT_EQ(GameLocalization::LoadCGL(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace game::test
