#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class NetworkAd;
struct AdRequest;
struct NetworkAdHandlers;
}  // namespace fc

namespace game {

// The second ad network's SDK as the game uses it: at most one banner, one interstitial and one
// rewarded ad at a time, each requested again when the last one closes. The network notifies on its own
// thread; every handler here runs on the main thread, where the hand-over puts it.
//
// Its object ("AdNetworkManager", from the resource of that name, which holds the ad unit ids) is made
// by the first Init and lives for the process.
class AdNetworkManager final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AdNetworkManager>& r);

  // Ad unit ids, configuration from the resource's data.
  std::string bannerId = "house-banner-top";
  std::string intId = "house-interstitial";
  std::string rewId = "house-rewarded";

  static fc::Ref<AdNetworkManager> adNetworkManager;
  static bool isInit;
  // A banner hide has been asked for and not yet revoked by ShowBanner.
  static bool bannerHide;
  static std::function<void()> rewAction;

  // The SDK's objects; none until requested.
  std::shared_ptr<fc::NetworkAd> bannerView;
  std::shared_ptr<fc::NetworkAd> interstitial;
  std::shared_ptr<fc::NetworkAd> rewardedAd;

  static void Init();
  static void LoadAd();
  static bool AdsIsLoaded();
  static void ShowAd();
  static void ShowBanner();
  static void HideBanner();
  static void LoadRewarded();
  static bool RewIsLoaded();
  static void ShowRewarded(std::function<void()> action);
  // Forgets everything, as a new process would start (tests).
  static void Shutdown();

  static fc::AdRequest CreateAdRequest();
  void RequestBanner();
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();

  void HandleAdLoaded();
  void HandleAdOpened();
  void HandleAdFailedToLoad() {}
  void HandleAdClosed() {}
  void HandleInterstitialClosed();
  void HandleInterstitialLoaded() {}
  void HandleInterstitialFailedToLoad() {}
  void HandleInterstitialOpened() {}
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  void HandleRewardedAdLoaded() {}
  void HandleRewardedAdOpening() {}
  void HandleRewardedAdFailedToShow() {}

  void OnDestroy();

 private:
  // Handlers that hand each notification to the main thread, where it calls `handler` on the instance.
  static fc::NetworkAdHandlers MainThreadHandlers(void (AdNetworkManager::*loaded)(),
                                                  void (AdNetworkManager::*failedToLoad)(),
                                                  void (AdNetworkManager::*opened)(),
                                                  void (AdNetworkManager::*closed)());
  int liveBanners() const;
};

}  // namespace game
