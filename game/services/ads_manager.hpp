#pragma once

#include <functional>

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The ad facade as the rest of the game calls it. This is the smallest honest form, before the two ad
// networks and their alternation exist: every request is written to the event log (kind "ad", name
// "interstitial", "rewarded" or "banner", params service and shown), and a rewarded ad grants its
// reward only when the engine's ad service reports a rewarded video ready (rewardedReady, which the
// platform or a test sets).
class AdsManager {
 public:
  static void Reflect(fc::Reflector<AdsManager>& r);

  // Whether the engine's ad service has an interstitial and a rewarded video ready to show.
  static bool rewardedReady;
  static bool interstitialReady;

  static void Init();
  static bool initialized() { return initialized_; }
  // Forgets the initialisation, as a new process would start (tests).
  static void Shutdown() { initialized_ = false; }
  static void ShowBanner();
  static void HideBanner();
  // An interstitial between missions.
  static void ShowAd();
  // Runs action once the video has been watched; nothing happens when no video is ready.
  static void ShowRewardedAd(std::function<void()> action);

 private:
  static bool initialized_;
};

}  // namespace game
