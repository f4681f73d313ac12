/*
 * Drives two ad sources on a bare runtime: a service that works by named placements and a network
 * that hands out separate ad objects. Both share one screen that holds a single video, and the
 * tests set fill, reward outcome and notification thread. Timed tests start a load, step frames
 * past the configured seconds, show the ad, step past its length and then compare the
 * notifications heard. Those can arrive on another thread, so the recorders write under a mutex.
 */
#include "engine/services/ad_services.hpp"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/runtime.hpp"

namespace fc::test {
namespace {

constexpr const char* kInterstitial = "Interstitial_Placement";
constexpr const char* kRewarded = "Rewarded_Placement";

// Records what the engine's ad service says, with the thread it said it on.
struct RecordingListener : AdServiceListener {
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
  // Guards both lists here, and is borrowed by the fixture's network handlers for their own list.
  std::mutex mutex;
  void Add(std::string s) {
    std::lock_guard<std::mutex> lock(mutex);
    heard.push_back(std::move(s));
    // Taken under the same lock as the text, so entries with the same index in both lists belong
    // together.
    threads.push_back(std::this_thread::get_id());
  }
  void OnAdsReady(const std::string& p) override { Add("ready " + p); }
  void OnAdsError(const std::string&) override { Add("error"); }
  void OnAdsStart(const std::string& p) override { Add("start " + p); }
  void OnAdsFinish(const std::string& p, AdShowResult r) override {
    // Indexed by the enum's value, so the order of these names has to match the order of
    // AdShowResult.
    static const char* names[] = {"finished", "skipped", "failed"};
    Add(std::string("finish ") + p + " " + names[static_cast<int>(r)]);
  }
};

// The ad services on a bare runtime: nothing else of the engine takes part.
class AdServicesTest : public ::testing::Test {
 protected:
  AdServicesTest() : ads(*engine.AddSystem<AdServices>(engine)) {
    ads.engineService().AddPlacement(kInterstitial, AdKind::Interstitial);
    ads.engineService().AddPlacement(kRewarded, AdKind::Rewarded);
    ads.engineService().AddListener(listener);
  }

  // Handlers for a network ad that write what they hear into `heard`, on whatever thread they run.
  NetworkAdHandlers Recording() {
    NetworkAdHandlers h;
    // The handlers reach the mutex through the fixture's listener, so that pointer must stay set
    // for as long as they can run.
    auto add = [this](std::string s) {
      std::lock_guard<std::mutex> lock(listener->mutex);
      heard.push_back(std::move(s));
    };
    h.onLoaded = [add] { add("loaded"); };
    h.onFailedToLoad = [add](const std::string&) { add("failedToLoad"); };
    h.onOpening = [add] { add("opening"); };
    h.onClosed = [add] { add("closed"); };
    h.onFailedToShow = [add](const std::string&) { add("failedToShow"); };
    h.onUserEarnedReward = [add] { add("reward"); };
    return h;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Steps whole frames on unscaled time, so a paused or slowed game does not stretch the wait. The
  // 1e-9 absorbs rounding in the summed frame times: 0.2 seconds should take 12 frames, not a 13th
  // because the sum fell a hair short.
  void Seconds(double seconds) {
    const double end = engine.time().unscaledTime() + seconds - 1e-9;
    while (engine.time().unscaledTime() < end) engine.RunFrame(1.0 / 60.0);
  }

  // Declared before ads because members are initialized in declaration order, and ads refers to a
  // system added to this runtime.
  Runtime engine;
  AdServices& ads;
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
  std::vector<std::string> heard;
};

TEST_F(AdServicesTest, EngineServiceLoadsOnRealTimeAndAShownAdCoversTheGameUntilItEnds) {
  AdService& service = ads.engineService();
  EXPECT_FALSE(service.IsReady(kInterstitial)) << "nothing loads before Initialize";
  service.Initialize("1234567");
  // Stops 0.1 seconds short of the load time; the next 0.2 seconds carry the clock past it.
  Seconds(ads.settings().loadSeconds - 0.1);
  EXPECT_FALSE(service.IsReady(kInterstitial));
  Seconds(0.2);
  ASSERT_TRUE(service.IsReady(kInterstitial));
  EXPECT_TRUE(service.IsReady(kRewarded));

  // At this scale game time hardly moves, so an ad that ends on schedule must be running on real
  // time. The unusual value also makes it plain later whether the scale was left alone.
  engine.time().SetTimeScale(0.0001f);
  service.Show(kInterstitial);
  ASSERT_NE(ads.screen().video(), nullptr);
  EXPECT_EQ(ads.screen().video()->service, "engine");
  EXPECT_FALSE(service.IsReady(kInterstitial)) << "a shown ad is used up";
  // Lets the pause take hold before the game time is sampled for the comparison below.
  Frames(2);
  const double gameTime = engine.time().time();
  EXPECT_TRUE(engine.time().paused());
  Seconds(ads.settings().interstitialSeconds - 0.5);
  EXPECT_EQ(engine.time().time(), gameTime) << "game time stands still under the ad";
  EXPECT_NE(ads.screen().video(), nullptr);
  // Together with the wait above and the two frames, this ends about 0.13 seconds after the ad's
  // length.
  Seconds(0.6);
  EXPECT_EQ(ads.screen().video(), nullptr);
  Frames(2);
  EXPECT_FALSE(engine.time().paused());
  EXPECT_EQ(engine.time().timeScale(), 0.0001f) << "the cover leaves the game's own scale alone";
  Seconds(ads.settings().loadSeconds + 0.1);
  EXPECT_TRUE(service.IsReady(kInterstitial)) << "the placement loads again after the show";

  std::lock_guard<std::mutex> lock(listener->mutex);
  // The interstitial is ready twice because it loads again after its show; the rewarded placement
  // was never shown and reports once.
  const std::vector<std::string> expected = {
      "ready Interstitial_Placement", "ready Rewarded_Placement", "start Interstitial_Placement",
      "finish Interstitial_Placement finished", "ready Interstitial_Placement"};
  EXPECT_EQ(listener->heard, expected);
}

TEST_F(AdServicesTest, ARewardedVideoEndsAsScriptedOrAsTheViewerCloses) {
  // The finish text depends on both the scripted outcome and the viewer: "closed early" is
  // scripted to finish, yet closing the video turns the result into skipped.
  struct Case {
    const char* name;
    RewardOutcome outcome;
    bool viewerCloses;
    const char* finish;
    bool videoShown;
  };
  const Case cases[] = {
      {"watched", RewardOutcome::Finish, false, "finish Rewarded_Placement finished", true},
      {"scripted skip", RewardOutcome::Skip, false, "finish Rewarded_Placement skipped", true},
      {"closed early", RewardOutcome::Finish, true, "finish Rewarded_Placement skipped", true},
      {"cannot play", RewardOutcome::Fail, false, "finish Rewarded_Placement failed", false},
  };
  AdService& service = ads.engineService();
  // With this fill a placement is ready without waiting for a load, so each case can show straight
  // after the one before.
  service.SetFill(AdFill::Ready);
  service.Initialize("1234567");
  for (const Case& c : cases) {
    ads.SetRewardOutcome(c.outcome);
    ASSERT_TRUE(service.IsReady(kRewarded)) << c.name;
    service.Show(kRewarded);
    // A video that cannot play never reaches the screen, but its finish notification still comes.
    EXPECT_EQ(ads.screen().video() != nullptr, c.videoShown) << c.name;
    if (c.viewerCloses) {
      Seconds(1);
      ads.screen().Close();
    }
    // Waits out the full length even for cases that end sooner, so the screen is free again for
    // the next one.
    Seconds(ads.settings().rewardedSeconds + 0.5);
    std::lock_guard<std::mutex> lock(listener->mutex);
    ASSERT_FALSE(listener->heard.empty());
    // The listener keeps the notifications of earlier cases too, so only the newest entry belongs
    // to this one.
    EXPECT_EQ(listener->heard.back(), c.finish) << c.name;
  }
}

TEST_F(AdServicesTest, WithoutFillNothingIsReadyUntilFillComesBack) {
  AdService& service = ads.engineService();
  service.SetFill(AdFill::Empty);
  service.Initialize("1234567");
  Seconds(5);
  EXPECT_FALSE(service.IsReady(kRewarded));
  // Showing a placement that is not ready puts nothing on the screen.
  service.Show(kRewarded);
  EXPECT_EQ(ads.screen().video(), nullptr);
  service.SetFill(AdFill::Ready);
  EXPECT_TRUE(service.IsReady(kRewarded)) << "ready means ready now, for the next request";
  // Taking the fill away also withdraws a placement that was ready a moment ago.
  service.SetFill(AdFill::Empty);
  EXPECT_FALSE(service.IsReady(kRewarded));
}

TEST_F(AdServicesTest, NetworkAdsReportLoadOpenRewardAndCloseInOrder) {
  AdNetwork& network = ads.network();
  bool initialized = false;
  // The callback writes to a local by reference, so it has to run before the test returns; the
  // wait below sees to that.
  network.Initialize([&] { initialized = true; });
  Seconds(ads.settings().initSeconds + 0.1);
  EXPECT_TRUE(initialized);

  auto rewarded = network.Create(AdKind::Rewarded, "unit-rewarded");
  rewarded->handlers = Recording();
  rewarded->Load(AdRequest{});
  EXPECT_FALSE(rewarded->IsLoaded());
  Seconds(ads.settings().loadSeconds + 0.1);
  ASSERT_TRUE(rewarded->IsLoaded());
  rewarded->Show();
  EXPECT_FALSE(rewarded->IsLoaded()) << "a rewarded ad shows once";
  Seconds(ads.settings().rewardedSeconds + 0.1);
  // The reward is reported before the close, so a game can already know of it when the ad goes
  // away.
  const std::vector<std::string> watched = {"loaded", "opening", "reward", "closed"};
  EXPECT_EQ(heard, watched);

  heard.clear();
  ads.SetRewardOutcome(RewardOutcome::Skip);
  // The same ad object can be used again, but each show needs a new load first.
  rewarded->Load(AdRequest{});
  Seconds(ads.settings().loadSeconds + 0.1);
  rewarded->Show();
  Seconds(ads.settings().rewardedSeconds);
  const std::vector<std::string> skipped = {"loaded", "opening", "closed"};
  EXPECT_EQ(heard, skipped) << "closing early earns nothing";

  heard.clear();
  ads.SetRewardOutcome(RewardOutcome::Fail);
  rewarded->Load(AdRequest{});
  Seconds(ads.settings().loadSeconds + 0.1);
  rewarded->Show();
  Frames(2);
  EXPECT_EQ(ads.screen().video(), nullptr);
  // An ad that fails to show never opened, so neither opening nor closed is reported.
  const std::vector<std::string> failed = {"loaded", "failedToShow"};
  EXPECT_EQ(heard, failed);
}

TEST_F(AdServicesTest, OneVideoAtATimeAcrossBothNetworks) {
  ads.engineService().SetFill(AdFill::Ready);
  ads.network().SetFill(AdFill::Ready);
  ads.engineService().Initialize("1234567");
  auto interstitial = ads.network().Create(AdKind::Interstitial, "unit-int");
  interstitial->handlers = Recording();
  interstitial->Load(AdRequest{});
  Frames(1);
  ASSERT_TRUE(interstitial->IsLoaded());
  // The engine's video takes the screen first. The network's ad is then refused with failedToShow;
  // it does not wait its turn or replace the running video.
  ads.engineService().Show(kInterstitial);
  interstitial->Show();
  Frames(1);
  EXPECT_EQ(ads.screen().video()->service, "engine");
  const std::vector<std::string> expected = {"loaded", "failedToShow"};
  EXPECT_EQ(heard, expected);
}

TEST_F(AdServicesTest, BannersShowWhenLoadedAndGoWhenHiddenOrDestroyed) {
  AdNetwork& network = ads.network();
  auto banner = network.Create(AdKind::Banner, "unit-banner", BannerPosition::Top);
  banner->handlers = Recording();
  banner->Load(AdRequest{});
  EXPECT_EQ(network.visibleBanner(), nullptr);
  Seconds(ads.settings().loadSeconds + 0.1);
  // A banner appears by itself once loaded, with no call to Show.
  EXPECT_EQ(network.visibleBanner(), banner.get());
  banner->Hide();
  EXPECT_EQ(network.visibleBanner(), nullptr);
  // Hiding keeps the loaded banner, so Show brings it back without another load.
  banner->Show();
  EXPECT_EQ(network.visibleBanner(), banner.get());
  banner->Destroy();
  EXPECT_EQ(network.visibleBanner(), nullptr);
  // Destroy ends the ad at once, although the test still holds its pointer until the reset below.
  EXPECT_EQ(network.liveAds(AdKind::Banner), 0);
  banner.reset();

  network.SetFill(AdFill::Empty);
  auto second = network.Create(AdKind::Banner, "unit-banner");
  second->handlers = Recording();
  second->Load(AdRequest{});
  Seconds(ads.settings().loadSeconds + 0.1);
  EXPECT_EQ(network.visibleBanner(), nullptr);
  EXPECT_EQ(heard.back(), "failedToLoad");
}

TEST_F(AdServicesTest, NotificationsComeFromTheNetworksThreadAndReachTheMainThreadThroughTheQueue) {
  struct Case {
    AdNotifyThread thread;
    bool onMain;
  };
  for (const Case& c : {Case{AdNotifyThread::Other, false}, Case{AdNotifyThread::Main, true}}) {
    ads.SetNotifyThread(c.thread);
    // Starts at -1 so that a handler that never ran matches neither expected value, 0 or 1. It is
    // atomic because the handler may write it from another thread.
    std::atomic<int> handlerOnMain{-1};
    int rewardsOnMain = 0;
    auto rewarded = ads.network().Create(AdKind::Rewarded, "unit-rewarded");
    MainThreadQueue& queue = engine.mainThread();
    rewarded->handlers.onUserEarnedReward = [&] {
      handlerOnMain = queue.IsMainThread() ? 1 : 0;
      // A plain int is enough for this counter, since the posted function runs on the main thread.
      // Were it to run elsewhere, it would add 0 and the check for 1 would fail.
      queue.Post([&] { rewardsOnMain += queue.IsMainThread(); });
    };
    ads.network().SetFill(AdFill::Ready);
    rewarded->Load(AdRequest{});
    Frames(1);
    rewarded->Show();
    Seconds(ads.settings().rewardedSeconds + 0.1);
    // Gives the queue one more frame for a function posted late. Both lambdas refer to locals of
    // this loop pass, so they must be done before it ends.
    Frames(1);
    EXPECT_EQ(handlerOnMain, c.onMain ? 1 : 0);
    EXPECT_EQ(rewardsOnMain, 1);
  }
  EXPECT_NE(ads.notificationThreadId(), std::this_thread::get_id());
}

TEST_F(AdServicesTest, AListenerThatIsGoneHearsNothing) {
  ads.engineService().SetFill(AdFill::Ready);
  ads.engineService().Initialize("1234567");
  // Let go after Initialize but before the frames that would deliver the ready notifications.
  // Getting through those frames is the whole check, since no recorder is left to read.
  listener.reset();
  Frames(3);
  SUCCEED();
}

}  // namespace
}  // namespace fc::test
