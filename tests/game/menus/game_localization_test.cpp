/*
 * Checks the text table: how the language column is chosen, how a text is found by id and column,
 * and how a table is read from a file. A stored CGL value decides the column; without one the
 * system language does, and the choice is stored. The column is static and shared, so tests that
 * need a fresh choice go through Device.
 */
#include "game/menus/game_localization.hpp"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../core/game_fixture.hpp"
#include "engine/storage/preference_store.hpp"

namespace game::test {
namespace {

class GameLocalizationTest : public GameTest {
 protected:
  // The language is set before Reset, so that the next lookup chooses the column from it.
  void Device(const char* systemLanguage) {
    engine.application().systemLanguage = systemLanguage;
    GameLocalization::Reset();
  }
};

TEST_F(GameLocalizationTest, TheSystemLanguagePicksTheColumnOnFirstStart) {
  struct Case {
    const char* system;
    int column;
    const char* mission;  // text 150 in that column
  };
  // German starts in column 0 although column 3 holds German text; the next test reaches that
  // column through a stored value.
  const Case cases[] = {
      {"Polish", 5, "Misja"},           {"Ukrainian", 0, "Mission"},       {"German", 0, "Mission"},
      {"English", 0, "Mission"},        {"Russian", 1, "Миссия"},          {"Chinese", 2, "任务"},
      {"ChineseSimplified", 2, "任务"}, {"ChineseTraditional", 2, "任务"}, {"Portuguese", 4, "Missão"},
  };
  for (const Case& c : cases) {
    // Without this the column stored by the case before would win over the system language.
    engine.prefs().DeleteAll();
    Device(c.system);
    // Reset alone stores nothing; the first GetCL settles the column.
    EXPECT_FALSE(engine.prefs().HasKey("CGL"));
    EXPECT_EQ(GameLocalization::GetCL(150), c.mission) << c.system;
    EXPECT_EQ(GameLocalization::cgl, c.column) << c.system;
    EXPECT_EQ(engine.prefs().GetInt("CGL", -1), c.column) << c.system;
  }
}

TEST_F(GameLocalizationTest, AStoredColumnOutlastsTheSystemLanguage) {
  engine.prefs().SetInt("CGL", 3);
  Device("Russian");
  EXPECT_EQ(GameLocalization::GetCL(150), "Einsatz");
  EXPECT_EQ(GameLocalization::cgl, 3);
}

TEST_F(GameLocalizationTest, UnknownIdsAndColumnsGiveTheEmptyText) {
  int count = GameLocalization::Count();
  ASSERT_GT(count, 150);
  // Ids run from 0 to count - 1, so count itself is the first unknown one.
  EXPECT_EQ(GameLocalization::GetCL(count), "");
  EXPECT_EQ(GameLocalization::GetCL(-1), "");
  GameLocalization::cgl = 6;
  EXPECT_EQ(GameLocalization::GetCL(150), "");
  GameLocalization::cgl = -2;
  EXPECT_EQ(GameLocalization::GetCL(150), "");
}

TEST_F(GameLocalizationTest, TextsAreReturnedAsStored) {
  std::string t = GameLocalization::GetCL(17);
  // The caret stays in the text here; LocalizationText turns it into a line break.
  EXPECT_NE(t.find('^'), std::string::npos);
  EXPECT_EQ(GameLocalization::GetCL(0), "Play");
}

// The ids that the code asks for exist in every column.
TEST_F(GameLocalizationTest, TheCodesIdsAreFilledInEveryLanguage) {
  // A first lookup settles the column before the loop sets cgl by hand.
  GameLocalization::GetCL(0);
  for (int id : {7, 27, 119, 150})
    for (int column = 0; column < 6; ++column) {
      GameLocalization::cgl = column;
      EXPECT_FALSE(GameLocalization::GetCL(id).empty()) << id << " column " << column;
      if (id == 119) {
        EXPECT_NE(GameLocalization::GetCL(id).find("{0}"), std::string::npos) << column;
      }
    }
}

TEST_F(GameLocalizationTest, ABrokenTableKeepsTheEntriesBeforeTheFault) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("firecrew_localization_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = (dir / "table.json").string();
  std::ofstream(file)
      << R"({"entries": [{"id": 0, "lng1": "A"}, {"lng1": "B", "lng6": "b"}, {"id": 5}, {"id": 3}]})";
  auto table = GameLocalization::LoadFile(file);
  // The second entry is kept although it has no id. Reading stops at the third, whose id 5 differs
  // from its place 2, and the fourth is lost with it.
  ASSERT_EQ(table->clList.size(), 2u);
  EXPECT_EQ(table->clList[1].lng6, "b");
  EXPECT_EQ(table->clList[1].lng2, "");

  // A file that cannot be read or parsed gives an empty table, not a null one.
  EXPECT_TRUE(GameLocalization::LoadFile((dir / "missing.json").string())->clList.empty());
  std::ofstream(file) << "not json";
  EXPECT_TRUE(GameLocalization::LoadFile(file)->clList.empty());
  std::filesystem::remove_all(dir);
}

TEST_F(GameLocalizationTest, MakingATableResidentSettlesTheColumn) {
  Device("Polish");
  auto table = std::make_shared<GameLocalization>();
  table->clList.push_back({"a", "b", "c", "d", "e", "f"});
  // Comes after Device, because the column is chosen at once, without waiting for a lookup.
  GameLocalization::MakeResident(table);
  EXPECT_EQ(GameLocalization::cgl, 5);
  EXPECT_EQ(GameLocalization::GetCL(0), "f");
}

}  // namespace
}  // namespace game::test
