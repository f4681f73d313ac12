#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "../core/game_fixture.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"

namespace game::test {
namespace {

std::vector<const fc::LoggedEvent*> EventsOf(fc::Engine& engine, const std::string& kind) {
  std::vector<const fc::LoggedEvent*> out;
  for (const auto& e : engine.events().events())
    if (e.kind == kind) out.push_back(&e);
  return out;
}

using AnalyticsTest = GameTest;

TEST_F(AnalyticsTest, EachSenderSendsItsEventWithOneParameter) {
  struct Case {
    void (*send)(int);
    const char* name;
    const char* parameter;
    int value;
  };
  const Case cases[] = {{&AnalyticsManager::DoneLevel, "DoneLevel", "level", 0},
                        {&AnalyticsManager::StartLevel, "StartLevel", "level", 1},
                        {&AnalyticsManager::DiscardLevel, "DiscardLevel", "level", 6},
                        {&AnalyticsManager::BuyCar, "BuyCar", "car", 5}};
  for (const Case& c : cases) c.send(c.value);
  auto events = EventsOf(engine, "analytics");
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]->name, cases[i].name);
    EXPECT_EQ(events[i]->params, nlohmann::json({{cases[i].parameter, cases[i].value}}));
  }
}

class AnalyticsFileTest : public ::testing::Test {
 protected:
  static fc::EngineOptions WithDataDir(const std::filesystem::path& dir) {
    fc::EngineOptions o;
    o.dataDir = dir.string();
    return o;
  }
  // One folder per case and process: ctest runs the cases side by side.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("firecrew_analytics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
       "_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(AnalyticsFileTest, EventsAreAppendedToTheDataDirectoryOneALine) {
  {
    fc::Engine engine(WithDataDir(dir));
    RegisterGameTypes();
    AnalyticsManager::StartLevel(3);
    AnalyticsManager::BuyCar(2);
  }
  {
    fc::Engine engine(WithDataDir(dir));
    AnalyticsManager::DoneLevel(3);
  }
  std::ifstream in(dir / AnalyticsManager::kFileName);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "analytics");
  EXPECT_EQ(lines[0]["name"], "StartLevel");
  EXPECT_EQ(lines[0]["params"]["level"], 3);
  EXPECT_EQ(lines[1]["params"]["car"], 2);
  EXPECT_EQ(lines[2]["name"], "DoneLevel");
}

// A full disk takes the buffered line without complaint; only the flush finds out.
TEST_F(AnalyticsFileTest, AFullDiskIsReportedNotTakenForSuccess) {
  std::filesystem::create_symlink("/dev/full", dir / AnalyticsManager::kFileName);
  fc::Engine engine(WithDataDir(dir));
  ::testing::internal::CaptureStderr();
  AnalyticsManager::StartLevel(1);
  AnalyticsManager::StartLevel(2);
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("cannot append"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("cannot append"), logged.rfind("cannot append")) << "reported more than once";
  EXPECT_EQ(EventsOf(engine, "analytics").size(), 2u);
}

TEST_F(AnalyticsFileTest, WithoutADataDirectoryNothingIsWritten) {
  fc::Engine engine;
  AnalyticsManager::StartLevel(0);
  EXPECT_EQ(engine.events().events().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

class AdsTest : public GameTest {
 protected:
  AdsTest() { AdsManager::rewardedReady = AdsManager::interstitialReady = false; }
  ~AdsTest() override { AdsManager::rewardedReady = AdsManager::interstitialReady = false; }
};

TEST_F(AdsTest, ARewardIsGrantedOnlyWhenAVideoIsReady) {
  int rewards = 0;
  AdsManager::ShowRewardedAd([&] { ++rewards; });
  EXPECT_EQ(rewards, 0);
  AdsManager::rewardedReady = true;
  AdsManager::ShowRewardedAd([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  auto ads = EventsOf(engine, "ad");
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0]->name, "rewarded");
  EXPECT_EQ(ads[0]->params["shown"], false);
  EXPECT_EQ(ads[1]->params["shown"], true);
  EXPECT_EQ(ads[1]->params["service"], "engine");
}

TEST_F(AdsTest, InterstitialsAndBannersAreRecorded) {
  AdsManager::ShowAd();
  AdsManager::interstitialReady = true;
  AdsManager::ShowAd();
  AdsManager::ShowBanner();
  auto ads = EventsOf(engine, "ad");
  ASSERT_EQ(ads.size(), 3u);
  EXPECT_EQ(ads[0]->params["shown"], false);
  EXPECT_EQ(ads[1]->params["shown"], true);
  EXPECT_EQ(ads[2]->name, "banner");
  EXPECT_TRUE(AdsManager::initialized());
}

}  // namespace
}  // namespace game::test
