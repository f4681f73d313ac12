/*
 * Simulates an ad network on a clock that moves only in Advance. Create hands out ads and keeps
 * plain pointers to them; Load and Initialize set due times, and Advance completes what has come
 * due. Show passes the ad to the shared AdScreen, which reports back through Ended. Handlers are
 * not called here: Notify queues them in pending_, and Advance moves the queue to its caller.
 */
#include "engine/services/ad_network.hpp"

#include <algorithm>

#include "engine/events/event_log.hpp"
#include "engine/services/ad_screen.hpp"

namespace fc {

namespace {
constexpr const char* kNetworkService = "network";
}

// All three are kept as references and must outlive the network.
AdNetwork::AdNetwork(AdScreen& screen, EventLog& events, const AdServiceSettings& settings)
    : screen_(screen), events_(events), settings_(settings) {}

AdNetwork::~AdNetwork() {
  // Ads the game still holds stay valid objects that do nothing.
  for (NetworkAd* ad : ads_) ad->network_ = nullptr;
}

// Callbacks wait in onInitialized_ until Advance finishes the start-up; after that they go
// straight to pending_. A second call during start-up adds its callback without restarting the
// delay.
void AdNetwork::Initialize(std::function<void()> onInitialized) {
  if (onInitialized) onInitialized_.push_back(std::move(onInitialized));
  if (initialized_) {
    for (auto& callback : onInitialized_) pending_.push_back(std::move(callback));
    onInitialized_.clear();
    return;
  }
  if (initStarted_) return;
  initStarted_ = true;
  initAt_ = now_ + (fill_ == AdFill::Ready ? 0.0 : settings_.initSeconds);
}

// The caller owns the ad; ads_ does not keep it alive. The id lets a later callback look the ad up
// again without holding a pointer.
std::shared_ptr<NetworkAd> AdNetwork::Create(AdKind kind, std::string unitId, BannerPosition position) {
  auto ad = std::make_shared<NetworkAd>(this, kind, std::move(unitId), position);
  ad->id_ = nextId_++;
  ads_.push_back(ad.get());
  return ad;
}

void AdNetwork::Forget(NetworkAd& ad) {
  const bool wasVisible = ad.bannerVisible();
  if (wasVisible) RecordBanner(ad, true);
  ads_.erase(std::remove(ads_.begin(), ads_.end(), &ad), ads_.end());
}

NetworkAd* AdNetwork::Find(int id) const {
  for (NetworkAd* ad : ads_)
    if (ad->id_ == id) return ad;
  return nullptr;
}

// An ad can be destroyed while the game still holds it, so being in the list is not enough.
int AdNetwork::liveAds(AdKind kind) const {
  return static_cast<int>(std::count_if(ads_.begin(), ads_.end(), [kind](const NetworkAd* ad) {
    return ad->kind() == kind && !ad->destroyed();
  }));
}

// Walks backwards, so the most recently created visible banner wins.
const NetworkAd* AdNetwork::visibleBanner() const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->bannerVisible()) return *it;
  return nullptr;
}

void AdNetwork::Load(NetworkAd& ad) {
  // An ad on screen must keep its state until Ended moves it on.
  if (ad.state_ == NetworkAd::State::Showing) return;
  const bool wasVisible = ad.bannerVisible();
  ad.state_ = NetworkAd::State::Loading;
  // now_ is the time of the last Advance. Loading at 10 with loadSeconds of 2 finishes in the
  // first Advance at 12 or later; with Ready fill, in the next one.
  ad.readyAt_ = now_ + (fill_ == AdFill::Ready ? 0.0 : settings_.loadSeconds);
  if (wasVisible) RecordBanner(ad, true);
}

void AdNetwork::Show(NetworkAd& ad) {
  const int id = ad.id_;
  const AdKind kind = ad.kind();
  // The callback carries the id, not the ad, because the ad may be gone before the video ends.
  const AdScreen::Start start = screen_.Show(kind, kNetworkService, settings_, rewardOutcome_,
                                             [this, id](AdVideoEnd how) { Ended(id, how); });
  events_.Record(
      "ad", AdKindName(kind),
      {{"service", kNetworkService}, {"unit", ad.unitId()}, {"shown", start == AdScreen::Start::Shown}});
  if (start != AdScreen::Start::Shown) {
    // A video that cannot play uses the ad up; when the screen is merely taken, the state is left
    // alone.
    if (start == AdScreen::Start::CannotPlay) ad.state_ = NetworkAd::State::Used;
    const char* why =
        start == AdScreen::Start::CannotPlay ? "the video could not be played" : "another ad is on screen";
    Notify(ad, [why](const NetworkAdHandlers& h) {
      if (h.onFailedToShow) h.onFailedToShow(why);
    });
    return;
  }
  // AdScreen never reports the end from within Show, so Ended cannot run before this state is set.
  ad.state_ = NetworkAd::State::Showing;
  Notify(ad, [](const NetworkAdHandlers& h) {
    if (h.onOpening) h.onOpening();
  });
}

void AdNetwork::Ended(int id, AdVideoEnd how) {
  NetworkAd* ad = Find(id);
  const char* result = how == AdVideoEnd::Completed ? "finished"
                       : how == AdVideoEnd::Closed  ? "skipped"
                                                    : "failed";
  events_.Record("ad", "end", {{"service", kNetworkService}, {"result", result}});
  // The end is logged above even if the ad has gone; only its handlers are skipped.
  if (ad == nullptr) return;
  if (ad->state_ == NetworkAd::State::Showing) ad->state_ = NetworkAd::State::Used;
  // The reward is queued before onClosed, so the game hears of it first. A skipped or failed video
  // earns none.
  if (ad->kind() == AdKind::Rewarded && how == AdVideoEnd::Completed)
    Notify(*ad, [](const NetworkAdHandlers& h) {
      if (h.onUserEarnedReward) h.onUserEarnedReward();
    });
  Notify(*ad, [](const NetworkAdHandlers& h) {
    if (h.onClosed) h.onClosed();
  });
}

void AdNetwork::SetFill(AdFill fill) {
  fill_ = fill;
  if (fill == AdFill::Ready) {
    // A start-up under way becomes due at once and completes in the next Advance.
    if (initStarted_ && !initialized_) initAt_ = now_;
    // Ads under way have loaded by now; their notifications go out with the next frame's.
    for (NetworkAd* ad : ads_)
      if (ad->state_ == NetworkAd::State::Loading) Loaded(*ad);
  } else if (fill == AdFill::Empty) {
    // Nothing to show any more: loaded ads are dropped as expired, and loads under way will fail.
    for (NetworkAd* ad : ads_)
      if (ad->state_ == NetworkAd::State::Loaded) {
        // Visibility has to be read before the state changes, as RecordBanner logs only a change
        // from visible to hidden.
        const bool wasVisible = ad->bannerVisible();
        ad->state_ = NetworkAd::State::Failed;
        if (wasVisible) RecordBanner(*ad, true);
      }
  }
}

void AdNetwork::Loaded(NetworkAd& ad) {
  ad.state_ = NetworkAd::State::Loaded;
  if (ad.bannerVisible())
    events_.Record("ad", "banner", {{"service", kNetworkService}, {"unit", ad.unitId()}, {"shown", true}});
  Notify(ad, [](const NetworkAdHandlers& h) {
    if (h.onLoaded) h.onLoaded();
  });
}

void AdNetwork::RecordBanner(const NetworkAd& ad, bool wasVisible) {
  if (wasVisible && !ad.bannerVisible()) events_.Record("ad", "bannerHidden", {{"service", kNetworkService}});
}

void AdNetwork::Advance(double now, std::vector<std::function<void()>>& out) {
  now_ = now;
  // Start-up is handled before the loads, so its callbacks go out ahead of onLoaded in the same
  // frame.
  if (initStarted_ && !initialized_ && now >= initAt_) {
    initialized_ = true;
    for (auto& callback : onInitialized_) pending_.push_back(std::move(callback));
    onInitialized_.clear();
  }
  // A handler may create ads; the list is walked by index so that new ones wait for the next frame.
  const size_t count = ads_.size();
  for (size_t i = 0; i < count && i < ads_.size(); ++i) {
    NetworkAd& ad = *ads_[i];
    if (ad.state_ != NetworkAd::State::Loading || now < ad.readyAt_) continue;
    // Fill is checked when the load comes due, not when it began, so a switch to Empty also fails
    // loads already under way.
    if (fill_ == AdFill::Empty) {
      ad.state_ = NetworkAd::State::Failed;
      Notify(ad, [](const NetworkAdHandlers& h) {
        if (h.onFailedToLoad) h.onFailedToLoad("no fill");
      });
      continue;
    }
    Loaded(ad);
  }
  for (auto& n : pending_) out.push_back(std::move(n));
  pending_.clear();
}

void AdNetwork::Notify(const NetworkAd& ad, std::function<void(const NetworkAdHandlers&)> call) {
  // The handlers as they are now travel with the notification, so the thread that delivers it never
  // reads the ad object itself.
  pending_.push_back([handlers = ad.handlers, call = std::move(call)] { call(handlers); });
}

}  // namespace fc
