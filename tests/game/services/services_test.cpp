/*
 * Checks the analytics events and the advertising layer against a running engine. The analytics
 * part sends events through static senders, then reads them back from the engine's log in memory
 * and from a file of JSON lines that is rotated at a size limit. The advertising part drives a
 * facade that chooses between the engine's own service and a second network, with simulated ads
 * whose fill, outcome and notifying thread a test can set. Much of the state is static, such as
 * adsType and maxFileBytes, so tests set or restore it explicitly. Ads load, play and report over
 * frames, so each request is followed by frames before its result is read.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "../core/game_fixture.hpp"
#include "engine/services/ad_services.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/services/house_ad_card.hpp"

namespace game::test {
namespace {

// The result points into the engine's own log and copies nothing, so it must not outlive the
// engine. It is collected after the last event has been sent.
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
  // All events are sent before any is checked, so the comparison by index also covers their order.
  for (const Case& c : cases) c.send(c.value);
  auto events = EventsOf(engine, "analytics");
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]->name, cases[i].name);
    const auto& params = events[i]->params.items();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].name, cases[i].parameter);
    // Get returns a pointer that must not be null, so the parameter has to be stored as a 64-bit
    // integer although the sender takes an int. A number stored as text would fail here.
    const int64_t* value = params[0].value.Get<int64_t>();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, cases[i].value);
  }
}

// Builds its own engines instead of using the game fixture, because these tests choose the data
// directory and one of them starts a second engine on the same folder.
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
    // Clears what an aborted run with the same process number may have left, since old lines would
    // upset the counts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(AnalyticsFileTest, EventsAreAppendedToTheDataDirectoryOneALine) {
  {
    // The block ends the first engine before the second opens the same folder. The third line must
    // then be added behind the first two, which shows that a restart does not empty the file.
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
  // Each line is parsed on its own and a broken one throws, so an event spread over two lines or
  // cut short fails the test.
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
  // On Linux every write to /dev/full fails for lack of space. The link puts it under the name the
  // manager opens, so the real write path is used.
  std::filesystem::create_symlink("/dev/full", dir / AnalyticsManager::kFileName);
  fc::Engine engine(WithDataDir(dir));
  ::testing::internal::CaptureStderr();
  AnalyticsManager::StartLevel(1);
  AnalyticsManager::StartLevel(2);
  // The captured text is fetched before the checks, so standard error is restored whether or not
  // they pass.
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("cannot append"), std::string::npos) << logged;
  // First and last occurrence coincide only if the message appears exactly once, although two
  // events failed to be written.
  EXPECT_EQ(logged.find("cannot append"), logged.rfind("cannot append")) << "reported more than once";
  // The failing file costs nothing in memory: both events are still in the log.
  EXPECT_EQ(EventsOf(engine, "analytics").size(), 2u);
}

TEST_F(AnalyticsFileTest, AFullFileMakesWayForANewOneSoTheEventsStayCapped) {
  // The limit is static and shared by the tests, so it is kept here and put back as soon as the
  // engine is gone, before any check can end the test early.
  const std::uintmax_t cap = AnalyticsManager::maxFileBytes;
  AnalyticsManager::maxFileBytes = 1000;
  {
    fc::Engine engine(WithDataDir(dir));
    // 500 events need far more than 1000 bytes, so the file is rotated many times and older
    // previous files have to give way.
    for (int i = 0; i < 500; ++i) AnalyticsManager::StartLevel(i);
  }
  AnalyticsManager::maxFileBytes = cap;
  // Reads one file back as its level numbers, which were sent in rising order and so reveal gaps
  // and repeats.
  auto levels = [&](const char* name) {
    std::vector<int> found;
    std::ifstream in(dir / name);
    for (std::string line; std::getline(in, line);)
      found.push_back(nlohmann::json::parse(line)["params"]["level"]);
    return found;
  };
  const std::vector<int> current = levels(AnalyticsManager::kFileName);
  const std::vector<int> previous = levels(AnalyticsManager::kPreviousFileName);
  // Both lists must have entries before their first and last elements are read.
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(current.back(), 499) << "the newest event is kept";
  // If the previous file ends with level 480, the current one must begin with 481: no event is
  // lost or written twice at the rotation.
  EXPECT_EQ(previous.back() + 1, current.front()) << "the previous file ends where the current one starts";
  // A file is rotated once it has reached the cap, so it is at most one line longer than the cap.
  for (const char* name : {AnalyticsManager::kFileName, AnalyticsManager::kPreviousFileName})
    EXPECT_LT(std::filesystem::file_size(dir / name), 1000u + 200u) << name;
  int files = 0;
  // Each matching name adds one. The current and the previous file are the only two allowed,
  // however often the file was rotated.
  for (auto& entry : std::filesystem::directory_iterator(dir))
    files += entry.path().filename().string().rfind("analytics", 0) == 0;
  EXPECT_EQ(files, 2) << "no third file of events";
}

TEST_F(AnalyticsFileTest, WithoutADataDirectoryNothingIsWritten) {
  // Default options name no data directory. The event must still reach the log in memory, while
  // the folder made by SetUp stays empty.
  fc::Engine engine;
  AnalyticsManager::StartLevel(0);
  EXPECT_EQ(engine.events().events().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

class AdsTest : public GameTest {
 protected:
  // The reference is bound to the service inside this test's engine, so settings such as the fill
  // act on the same ads the managers use.
  AdsTest() : ads(*engine.GetSystem<fc::AdServices>()) {}

  // Both networks with ads at once and the facade up, with the second network's first ads loaded.
  void BothReady() {
    // The fills are set before Init, so that the first requests it leads to already meet them. The
    // frames afterwards let the loaded notifications arrive.
    ads.engineService().SetFill(fc::AdFill::Ready);
    ads.network().SetFill(fc::AdFill::Ready);
    AdsManager::Init();
    Frames(4);
    ASSERT_TRUE(AdNetworkManager::AdsIsLoaded());
    ASSERT_TRUE(AdNetworkManager::RewIsLoaded());
  }
  // The counterpart of BothReady: the managers are up, but no request brings an ad.
  void NoneReady() {
    ads.engineService().SetFill(fc::AdFill::Empty);
    ads.network().SetFill(fc::AdFill::Empty);
    AdsManager::Init();
    Frames(4);
  }
  // The services of the ads shown since `from`, in order.
  std::vector<std::string> Shown(const std::string& kind, size_t from = 0) {
    std::vector<std::string> out;
    auto& events = engine.events().events();
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].kind == "ad" && events[i].name == kind && events[i].params.Flag("shown"))
        out.push_back(events[i].params.Text("service"));
    return out;
  }
  void UntilTheVideoEnds() {
    // The limit of 1200 frames, 20 s at 60 frames a second, turns a video that never ends into a
    // failed check instead of a hang. Without a video on screen the loop ends at once.
    for (int i = 0; i < 60 * 20 && ads.screen().video(); ++i) Frames(1);
    // Notices of the closing ad are handled in later frames, so two more pass before a test looks
    // at the result.
    Frames(2);
  }

  fc::AdServices& ads;
};

TEST_F(AdsTest, InterstitialsAlternateBetweenTheNetworksStartingWithTheEngines) {
  BothReady();
  // Each video must end before the next request, so that the other network's turn is not spent
  // while the screen is occupied.
  for (int i = 0; i < 4; ++i) {
    AdsManager::ShowAd();
    UntilTheVideoEnds();
  }
  const std::vector<std::string> expected = {"engine", "network", "engine", "network"};
  EXPECT_EQ(Shown("interstitial"), expected);
}

TEST_F(AdsTest, WithTheFlagSetAndNothingReadyTheRequestGoesToTheEngineServiceAndTheFlagStillFlips) {
  NoneReady();
  // True asks for the second network. As it has nothing loaded, the request must fall back to the
  // engine's service, and the flag flips all the same so that the turns go on.
  AdsManager::adsType = true;
  const size_t mark = engine.events().events().size();
  AdsManager::ShowAd();
  EXPECT_FALSE(AdsManager::adsType);
  auto& last = engine.events().events();
  // At least two events must follow the mark before the first of them is read; that one has to be
  // the request to the engine's service.
  ASSERT_GT(last.size(), mark + 1);
  EXPECT_EQ(last[mark].name, "request");
  EXPECT_EQ(last[mark].params.Text("service"), "engine");
  EXPECT_EQ(ads.screen().video(), nullptr);
  EXPECT_TRUE(Shown("interstitial").empty());
}

TEST_F(AdsTest, ARewardIsGrantedOnceOnTheMainThreadOnlyForAVideoWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool preferNetwork;
    fc::RewardOutcome outcome;
    fc::AdNotifyThread thread;
    int rewards;
  };
  const Case cases[] = {
      {"engine, watched", false, fc::RewardOutcome::Finish, fc::AdNotifyThread::Other, 1},
      {"engine, skipped", false, fc::RewardOutcome::Skip, fc::AdNotifyThread::Other, 0},
      {"engine, failed", false, fc::RewardOutcome::Fail, fc::AdNotifyThread::Other, 0},
      {"network, watched", true, fc::RewardOutcome::Finish, fc::AdNotifyThread::Other, 1},
      {"network, watched, main thread", true, fc::RewardOutcome::Finish, fc::AdNotifyThread::Main, 1},
      {"network, skipped", true, fc::RewardOutcome::Skip, fc::AdNotifyThread::Other, 0},
      {"network, failed", true, fc::RewardOutcome::Fail, fc::AdNotifyThread::Other, 0},
  };
  // Set up once for all cases, so each one also depends on a new rewarded ad being ready after the
  // one before it.
  BothReady();
  for (const Case& c : cases) {
    ads.SetRewardOutcome(c.outcome);
    ads.SetNotifyThread(c.thread);
    // Set anew for each case, so the choice of network does not depend on what the previous show
    // left in the flag.
    AdsManager::adsType = c.preferNetwork;
    int rewards = 0;
    int offMain = 0;
    const size_t mark = engine.events().events().size();
    // The action refers to counters that live for this round only, so it must have run before the
    // round ends. It also notes whether it was called away from the main thread.
    AdsManager::ShowRewardedAd([&] {
      ++rewards;
      offMain += !engine.mainThread().IsMainThread();
    });
    UntilTheVideoEnds();
    // A notification from another thread has to be handed over to the main thread first, and these
    // frames give it time. They would also bring out a second, unwanted reward.
    Frames(3);
    EXPECT_EQ(rewards, c.rewards) << c.name;
    EXPECT_EQ(offMain, 0) << c.name;
    const auto& e = engine.events().events()[mark];
    EXPECT_EQ(e.params.Text("service"), c.preferNetwork ? "network" : "engine") << c.name;
  }
}

TEST_F(AdsTest, AFinishForTheInterstitialPlacementGrantsNothing) {
  BothReady();
  int rewards = 0;
  // The action is set directly and the finishes are reported by hand, so no video is involved.
  AdsManager::rewAction = [&] { ++rewards; };
  AdsManager::adsManager->OnAdsFinish(AdsManager::adsManager->intId, true);
  // Neither the wrong placement nor an unfinished video grants anything, and neither may use up
  // the action: the proper finish after them still takes the count from 0 to 1.
  AdsManager::adsManager->OnAdsFinish(AdsManager::adsManager->rewId, false);
  EXPECT_EQ(rewards, 0);
  AdsManager::adsManager->OnAdsFinish(AdsManager::adsManager->rewId, true);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ARequestThatShowsNothingNeverRunsTheAction) {
  NoneReady();
  int rewards = 0;
  for (int i = 0; i < 4; ++i) {
    AdsManager::ShowRewardedAd([&] { ++rewards; });
    Seconds(1);
  }
  // Gives a delayed answer time to arrive. An action kept from one of the failed requests must not
  // run later on.
  Seconds(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Shown("rewarded").empty());
}

TEST_F(AdsTest, ClosingASecondNetworkAdRequestsTheNextOneAtOnce) {
  BothReady();
  AdsManager::adsType = true;
  // Kept only to compare addresses; the ad itself is not touched through this pointer once it has
  // been shown.
  fc::NetworkAd* first = AdNetworkManager::adNetworkManager->interstitial.get();
  AdsManager::ShowAd();
  EXPECT_EQ(ads.screen().video()->service, "network");
  UntilTheVideoEnds();
  EXPECT_NE(AdNetworkManager::adNetworkManager->interstitial.get(), first);
  Frames(2);
  EXPECT_TRUE(AdNetworkManager::AdsIsLoaded());

  AdsManager::adsType = true;
  fc::NetworkAd* rewarded = AdNetworkManager::adNetworkManager->rewardedAd.get();
  // An empty action is allowed: the video plays to its end and the next ad is requested although
  // there is nothing to run.
  AdsManager::ShowRewardedAd({});
  UntilTheVideoEnds();
  EXPECT_NE(AdNetworkManager::adNetworkManager->rewardedAd.get(), rewarded);
  Frames(2);
  EXPECT_TRUE(AdNetworkManager::RewIsLoaded());
}

TEST_F(AdsTest, TwoBannersInARowLeaveTheSecondAndAHideWinsOverALateLoad) {
  BothReady();
  AdsManager::ShowBanner();
  fc::NetworkAd* first = AdNetworkManager::adNetworkManager->bannerView.get();
  // Follows without a frame in between. The first banner must be destroyed and not merely covered,
  // which is why the live banners are counted as well as the visible one compared.
  AdsManager::ShowBanner();
  Frames(3);
  EXPECT_EQ(ads.network().liveAds(fc::AdKind::Banner), 1);
  ASSERT_NE(ads.network().visibleBanner(), nullptr);
  EXPECT_NE(ads.network().visibleBanner(), first);
  EXPECT_EQ(ads.network().visibleBanner(), AdNetworkManager::adNetworkManager->bannerView.get());

  AdsManager::HideBanner();
  EXPECT_EQ(ads.network().visibleBanner(), nullptr);
  EXPECT_EQ(ads.network().liveAds(fc::AdKind::Banner), 0);

  // A hide asked for while a banner is on its way: its loaded notification puts it away.
  ads.network().SetFill(fc::AdFill::Normal);
  AdsManager::ShowBanner();
  // Only the flag is set, because HideBanner would remove the banner at once and there would be no
  // late load to test.
  AdNetworkManager::bannerHide = true;
  // Just past the loading time, so the loaded notification has come and has had to respect the
  // flag.
  Seconds(ads.settings().loadSeconds + 0.2);
  EXPECT_EQ(ads.network().visibleBanner(), nullptr);
  AdNetworkManager::HideBanner();
}

TEST_F(AdsTest, HidingTheBannerBeforeTheSecondNetworkExistsDoesNothing) {
  // Init has not been called, so there is no manager to ask. The hide must neither fail nor create
  // the managers as a side effect, as the two checks below show.
  AdsManager::HideBanner();
  EXPECT_FALSE(AdsManager::init);
  EXPECT_FALSE(AdNetworkManager::adNetworkManager);
}

TEST_F(AdsTest, TheFacadeAndItsCardLiveThroughSceneLoads) {
  AdsManager::Init();
  // A new scene replaces the old one and its objects, so the managers and the card are found again
  // only if they are kept apart from the scene.
  engine.NewEmptyScene("Other");
  Frames(1);
  EXPECT_TRUE(AdsManager::adsManager);
  EXPECT_TRUE(AdNetworkManager::adNetworkManager);
  EXPECT_NE(engine.FindObjectOfType<HouseAdCard>(), nullptr);
  EXPECT_EQ(AdsManager::adsManager->rewId, "Android_Rewarded");
  EXPECT_EQ(AdsManager::adsManager->intId, "Android_Interstitial");
}

TEST_F(AdsTest, TheCardCountsTheVideoDownAndItsCloseButtonEndsItWithoutAReward) {
  BothReady();
  HouseAdCard* card = engine.FindObjectOfType<HouseAdCard>(true);
  ASSERT_NE(card, nullptr);
  int rewards = 0;
  AdsManager::ShowRewardedAd([&] { ++rewards; });
  Frames(2);
  ASSERT_TRUE(card->panelAd->activeSelf());
  const double length = ads.settings().rewardedSeconds;
  // Two frames into the video the full length is still shown, so the remaining time is rounded up.
  // For a 30 s video 29.97 reads as 30, and two seconds later 27.97 reads as 28.
  EXPECT_EQ(card->labelCountdown->text, "Reward in " + std::to_string(static_cast<int>(length)) + " s");
  EXPECT_FALSE(card->labelHint->text.empty());
  Seconds(2);
  EXPECT_EQ(card->labelCountdown->text, "Reward in " + std::to_string(static_cast<int>(length) - 2) + " s");
  card->btnAdClose->Click();
  Seconds(0.5);
  EXPECT_EQ(ads.screen().video(), nullptr);
  // Waits past the moment when the video would have ended by itself, so a reward tied to its
  // original length would show up here.
  Seconds(length);
  EXPECT_EQ(rewards, 0) << "a video closed early grants nothing";
  EXPECT_FALSE(card->panelAd->activeSelf());
}

TEST_F(AdsTest, TheHouseAdsTakeTurnsEachWithItsOwnPicture) {
  BothReady();
  HouseAdCard* card = engine.FindObjectOfType<HouseAdCard>(true);
  ASSERT_NE(card, nullptr);
  // In this test the name stands for the number of house ads and hides the fixture's reference to
  // the services. Every picture needs a title, so both lists must be equally long.
  const size_t ads = card->pictureList.size();
  ASSERT_EQ(ads, card->titleIdList.size());
  // One more video than there are ads: the first ad comes round again.
  for (size_t turn = 0; turn <= ads; ++turn) {
    AdsManager::ShowAd();
    Frames(2);
    for (size_t i = 0; i < ads; ++i) {
      ASSERT_TRUE(card->pictureList[i]);
      // Exactly one picture is on at a time. With three ads, video 3 gives 3 % 3 = 0 and shows the
      // first picture again.
      EXPECT_EQ(card->pictureList[i]->activeSelf(), i == turn % ads) << "video " << turn << ", picture " << i;
    }
    UntilTheVideoEnds();
    Frames(4);
  }
}

TEST_F(AdsTest, ASceneChangeThatCancelsTheCardsFadeLeavesNoCardBehind) {
  BothReady();
  HouseAdCard* card = engine.FindObjectOfType<HouseAdCard>(true);
  AdsManager::ShowAd();
  Frames(1);
  // One frame after the request the card is still fading in. Cancelling drops the tween, so the
  // card has to reach full opacity without relying on the fade to finish.
  fc::Tween::CancelAll();
  Frames(2);
  EXPECT_TRUE(card->panelAd->activeSelf());
  EXPECT_FLOAT_EQ(card->panelAd->GetComponent<fc::CanvasGroup>()->alpha, 1.0f) << "the video stays covered";
  UntilTheVideoEnds();
  Frames(1);
  // The same on the way out: with the fade cancelled, the card must still switch its panel off by
  // itself, or it would stay over the next scene.
  fc::Tween::CancelAll();
  Frames(2);
  EXPECT_FALSE(card->panelAd->activeSelf()) << "no card left over the next scene";
}

}  // namespace
}  // namespace game::test
