#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The one way the game asks for ads: interstitials between missions, the banner while paused, and
// rewarded videos that grant a bonus. It routes each interstitial and rewarded request to the engine's
// ad service or the second network (AdNetworkManager) by an alternation with fallback, and runs the
// caller's reward action on the main thread once a video has been watched to the end.
//
// Its object ("AdsManager", from the resource of that name, which holds the configuration) is made by
// the first Init and lives for the process, with the house ad card that draws the ads.
class AdsManager final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AdsManager>& r);

  // Configuration, from the resource's data.
  std::string gameId = "5512345";
  std::string intId = "Android_Interstitial";
  std::string rewId = "Android_Rewarded";

  // The instance made by Init; none before it.
  static fc::Ref<AdsManager> adsManager;
  // Both networks have been initialised.
  static bool init;
  // The reward of the latest rewarded request.
  static std::function<void()> rewAction;
  // Flips after every interstitial or rewarded request: set prefers the second network.
  static bool adsType;

  // Once per process (per engine): makes the object, initialises both networks. Later calls return.
  static void Init();
  static void ShowBanner();
  static void HideBanner();
  static void ShowAd();
  // `action` runs, on the main thread, once the video has been watched to the end; never when nothing
  // was shown or the video was skipped.
  static void ShowRewardedAd(std::function<void()> action);

  // Whether the engine's ad service has each placement ready (scripts and tests).
  static bool interstitialReady();
  static bool rewardedReady();

  // Forgets everything, as a new process would start (tests).
  static void Shutdown();

  // The engine ad service's finish notification, on the main thread.
  void OnAdsFinish(const std::string& placement, bool finished);

  void OnDestroy();

 private:
  class Listener;
  static std::shared_ptr<Listener> listener;
};

}  // namespace game
