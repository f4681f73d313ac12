#include "game/services/ads_manager.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"

namespace game {

bool AdsManager::rewardedReady = false;
bool AdsManager::interstitialReady = false;
bool AdsManager::initialized_ = false;

namespace {

void Record(const char* kind, bool shown) {
  fc::Engine::Current()->events().Record("ad", kind, {{"service", "engine"}, {"shown", shown}});
}

}  // namespace

void AdsManager::Init() {
  initialized_ = true;
}

void AdsManager::ShowBanner() {
  // The services initialise on their first use whatever the start scene did.
  Init();
  Record("banner", true);
}

void AdsManager::HideBanner() {
  fc::Engine::Current()->events().Record("ad", "bannerHidden", {{"service", "engine"}});
}

void AdsManager::ShowAd() {
  Init();
  Record("interstitial", interstitialReady);
}

void AdsManager::ShowRewardedAd(std::function<void()> action) {
  Init();
  bool shown = rewardedReady;
  Record("rewarded", shown);
  if (shown && action) action();
}

namespace {
// Scripts ask for a rewarded ad without a reward of their own.
void ShowRewardedAdFromScript() {
  AdsManager::ShowRewardedAd({});
}
}  // namespace

void AdsManager::Reflect(fc::Reflector<AdsManager>& r) {
  r.Static("rewardedReady", &rewardedReady)
      .Static("interstitialReady", &interstitialReady)
      .StaticProperty<bool>("initialized", &initialized, nullptr)
      .StaticOp("Init", &Init)
      .StaticOp("ShowBanner", &ShowBanner)
      .StaticOp("HideBanner", &HideBanner)
      .StaticOp("ShowAd", &ShowAd)
      .StaticOp("ShowRewardedAd", &ShowRewardedAdFromScript);
}

}  // namespace game
