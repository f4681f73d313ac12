#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_types.hpp"
#include "engine/services/network_ad.hpp"

namespace fc {

class AdScreen;
class EventLog;

// The second ad network, standing in for a real SDK: it initialises after a short delay, hands out
// banner, interstitial and rewarded ad objects that load on real time, may have nothing to fill, and
// reports everything through the objects' handlers. Every call comes from the main thread; the
// notifications go out from AdServices on the notification thread.
class AdNetwork {
 public:
  AdNetwork(AdScreen& screen, EventLog& events, const AdServiceSettings& settings);
  ~AdNetwork();

  // onInitialized is called on the notification thread once the SDK is ready. Later calls only
  // repeat the notification.
  void Initialize(std::function<void()> onInitialized);
  bool isInitialized() const { return initialized_; }

  std::shared_ptr<NetworkAd> Create(AdKind kind, std::string unitId,
                                    BannerPosition position = BannerPosition::Top);

  // Ads alive now; banners visible now.
  int liveAds(AdKind kind) const;
  const NetworkAd* visibleBanner() const;

  void SetFill(AdFill fill);
  void SetRewardOutcome(RewardOutcome outcome) { rewardOutcome_ = outcome; }

  // Engine use, once a frame on the main thread: finishes what is due by `now` (real seconds) and
  // moves the due notifications into `out`.
  void Advance(double now, std::vector<std::function<void()>>& out);

 private:
  friend class NetworkAd;
  void Load(NetworkAd& ad);
  void Show(NetworkAd& ad);
  void Loaded(NetworkAd& ad);
  void Ended(int id, AdVideoEnd how);
  NetworkAd* Find(int id) const;
  void Notify(const NetworkAd& ad, std::function<void(const NetworkAdHandlers&)> call);
  void Forget(NetworkAd& ad);
  void RecordBanner(const NetworkAd& ad, bool wasVisible);

  AdScreen& screen_;
  EventLog& events_;
  const AdServiceSettings& settings_;
  // The ads alive, in creation order; each removes itself when it goes.
  std::vector<NetworkAd*> ads_;
  int nextId_ = 1;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> onInitialized_;
  bool initStarted_ = false;
  bool initialized_ = false;
  double initAt_ = 0.0;
  AdFill fill_ = AdFill::Normal;
  RewardOutcome rewardOutcome_ = RewardOutcome::Finish;
  double now_ = 0.0;
};

}  // namespace fc
