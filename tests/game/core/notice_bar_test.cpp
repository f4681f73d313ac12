#include "game/core/notice_bar.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/data_directory.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game_fixture.hpp"
#include "support/fault_vfs.hpp"

namespace game::test {
namespace {

const fc::LoggedEvent* LastNotice(fc::Engine& engine) {
  const fc::LoggedEvent* last = nullptr;
  for (const auto& e : engine.events().events())
    if (e.kind == "notice") last = &e;
  return last;
}

// A world that does not load must not leave the loading overlay over the menu, swallowing every tap.
TEST_F(GameTest, AWorldThatDoesNotLoadLeavesThePlayerInTheMenuWithOneLine) {
  GameLocalization::cgl = 1;
  MyLevelLoader::LoadLevel("NoSuchWorld");
  fc::Ref<fc::GameObject> overlay = MyLevelLoader::loadingOverlay();
  ASSERT_TRUE(overlay);
  Seconds(0.4);
  EXPECT_FALSE(overlay) << "the overlay of the failed load stays";
  const fc::LoggedEvent* notice = LastNotice(engine);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->name, GameLocalization::GetCL(NoticeBar::kWorldNotLoadedTextId));
  EXPECT_EQ(notice->name, "Не удалось загрузить мир.");
  ASSERT_TRUE(NoticeBar::noticeBar);
  EXPECT_EQ(NoticeBar::noticeBar->shownText(), notice->name);
  EXPECT_TRUE(NoticeBar::noticeBar->panelNotice->activeSelf());

  // Not in the menu yet: it is loaded behind its own overlay.
  Seconds(0.4);
  EXPECT_EQ(engine.activeScene().name(), MyLevelLoader::kMenuScene);
  EXPECT_EQ(MyLevelLoader::loadingOverlay(), nullptr);
  // The line goes after a few seconds, on real time.
  engine.time().SetTimeScale(0.0001f);
  Seconds(NoticeBar::noticeBar->showSeconds);
  EXPECT_FALSE(NoticeBar::noticeBar->panelNotice->activeSelf());
}

// A data directory made before the engine opens its store in it.
fc::EngineOptions WithDataDir(const std::filesystem::path& dir, bool garbage) {
  std::filesystem::create_directories(dir);
  if (garbage) std::ofstream(dir / "prefs.sqlite3", std::ios::binary) << std::string(3000, '\x5a');
  fc::EngineOptions options;
  options.dataDir = dir.string();
  return options;
}

class StorageNoticeTest : public fc::test::EngineTest {
 protected:
  explicit StorageNoticeTest(bool garbage = false) : EngineTest(WithDataDir(Dir(), garbage)) {
    RegisterGameTypes();
    GameLocalization::Reset();
    engine.application().systemLanguage = "German";
    GameLocalization::cgl = 3;
    NoticeBar::Install();
  }
  ~StorageNoticeTest() override {
    GameLocalization::Reset();
    std::filesystem::remove_all(Dir());
  }
  static std::filesystem::path Dir() {
    return std::filesystem::temp_directory_path() /
           ("firecrew_notice_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
  }
  std::string Shown() { return NoticeBar::noticeBar ? NoticeBar::noticeBar->shownText() : "(no bar)"; }
};

class DamagedStoreNoticeTest : public StorageNoticeTest {
 protected:
  DamagedStoreNoticeTest() : StorageNoticeTest(true) {}
};

TEST_F(DamagedStoreNoticeTest, WhatTheStoreFoundAtItsOpenIsShownInThePlayersLanguage) {
  Frames(1);
  EXPECT_EQ(Shown(), "Dein Spielstand war nicht lesbar; ein neues Spiel wurde begonnen.");
}

// On a full disk the progress of the run is kept (Continue plays on from it), the player is told, and
// once the disk takes writes again everything kept meanwhile is saved.
TEST_F(StorageNoticeTest, AFullDiskKeepsTheRunsProgressAndSaysSo) {
  fc::testing::FaultScope faults;
  // The layer takes connections opened from now on: reopen the store under it.
  engine.prefs() = fc::PreferenceStore::Open(Dir() / "prefs.sqlite3").store;
  MyGameSaver::SetCMission(2);
  Frames(1);
  EXPECT_EQ(Shown(), "");

  faults->diskFull = true;
  MyGameSaver::SetCMission(3);
  MyGameSaver::SetPlayerMoney(5);
  Frames(1);
  EXPECT_EQ(Shown(), "Fortschritt wird nicht gespeichert: Der Gerätespeicher ist voll.");
  EXPECT_EQ(MyGameSaver::CMission(), 3);
  EXPECT_EQ(MyGameSaver::PlayerMoney(), 5);

  faults->diskFull = false;
  Seconds(fc::PreferenceStore::kRetryInterval + 0.1);
  EXPECT_EQ(Shown(), "Fortschritt wird wieder gespeichert.");
  fc::PreferenceStoreOpenResult reopened = fc::PreferenceStore::Open(Dir() / "prefs.sqlite3");
  EXPECT_EQ(reopened.store.GetInt("cMission"), 3);
  EXPECT_EQ(reopened.store.GetInt("playerMoney"), 5);
}

}  // namespace
}  // namespace game::test
