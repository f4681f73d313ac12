/*
 * Sets up both ad networks on first use, then sends each interstitial or rewarded request to one
 * of them and swaps the preference afterwards. ShowBanner, ShowAd and ShowRewardedAd call Init
 * first, so the object exists before its placement ids are read. A finish from the engine's
 * service passes through Listener to OnAdsFinish, which runs the kept reward; a request that goes
 * to AdNetworkManager takes its action along. The state is static and lasts until Shutdown clears
 * it.
 */
#include "game/services/ads_manager.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/services/ad_services.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/services/kept_instance.hpp"

namespace game {

fc::Ref<AdsManager> AdsManager::adsManager;
bool AdsManager::init = false;
std::function<void()> AdsManager::rewAction;
bool AdsManager::adsType = false;
std::shared_ptr<AdsManager::Listener> AdsManager::listener;

// Hears the engine's ad service on whichever thread it notifies, and brings the finish to the main
// thread: the reward changes saved values and widgets.
class AdsManager::Listener final : public fc::AdServiceListener {
 public:
  explicit Listener(fc::MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  void OnAdsFinish(const std::string& placement, fc::AdShowResult result) override {
    const bool finished = result == fc::AdShowResult::Finished;
    // The placement is copied into the closure, since a posted call may run after the caller's
    // string is gone. adsManager is looked up when the closure runs, so a finish that arrives
    // after the object was destroyed is dropped.
    auto deliver = [placement, finished] {
      if (adsManager) adsManager->OnAdsFinish(placement, finished);
    };
    if (mainThread_.IsMainThread())
      deliver();
    else
      mainThread_.Post(deliver);
  }

 private:
  fc::MainThreadQueue& mainThread_;
};

namespace {

fc::AdService* EngineService() {
  fc::AdServices* services = fc::AdServices::Current();
  return services ? &services->engineService() : nullptr;
}

void RecordRequest(const char* kind, const char* service) {
  fc::Engine::Current()->events().Record("ad", "request", {{"kind", kind}, {"service", service}});
}

}  // namespace

void AdsManager::Init() {
  // Both are tested because OnDestroy can clear the object while init stays set; the next call
  // then builds everything again.
  if (init && adsManager) return;
  fc::Engine& engine = *fc::Engine::Current();
  adsManager = MakeKeptInstance<AdsManager>("AdsManager");

  // The card that draws the ads lives beside the facade.
  if (fc::GameObject* card = engine.Instantiate(engine.resources().GetTemplate("HouseAdCard")))
    engine.DontDestroyOnLoad(card);

  if (fc::AdService* service = EngineService()) {
    listener = std::make_shared<Listener>(engine.mainThread());
    service->AddPlacement(adsManager->intId, fc::AdKind::Interstitial);
    service->AddPlacement(adsManager->rewId, fc::AdKind::Rewarded);
    service->AddListener(listener);
    service->Initialize(adsManager->gameId);
  }
  AdNetworkManager::Init();
  init = true;
}

void AdsManager::OnDestroy() {
  // Only the current instance clears the reference; destroying another one leaves it alone.
  if (adsManager.get() == this) adsManager = nullptr;
}

void AdsManager::Shutdown() {
  AdNetworkManager::Shutdown();
  adsManager = nullptr;
  init = false;
  rewAction = nullptr;
  adsType = false;
  listener.reset();
}

void AdsManager::ShowBanner() {
  Init();
  AdNetworkManager::ShowBanner();
}

void AdsManager::HideBanner() {
  AdNetworkManager::HideBanner();
}

void AdsManager::ShowAd() {
  Init();
  fc::AdService* service = EngineService();
  // Both are read before the choice.
  const bool a = AdNetworkManager::AdsIsLoaded();
  const bool b = service && service->IsReady(adsManager->intId);
  // With adsType clear, the engine takes the request if it is ready, else the network does. With
  // adsType set, the network takes it if loaded, else the engine does, ready or not: a = false and
  // b = false still goes to the engine.
  if (adsType && a) {
    RecordRequest("interstitial", "network");
    AdNetworkManager::ShowAd();
  } else if (b || adsType) {
    RecordRequest("interstitial", "engine");
    if (service) service->Show(adsManager->intId);
  } else {
    RecordRequest("interstitial", "network");
    AdNetworkManager::ShowAd();
  }
  // Flips whichever branch ran: after a request at adsType = false, the next one tries the network
  // first.
  adsType = !adsType;
}

void AdsManager::ShowRewardedAd(std::function<void()> action) {
  Init();
  fc::AdService* service = EngineService();
  const bool a = AdNetworkManager::RewIsLoaded();
  const bool b = service && service->IsReady(adsManager->rewId);
  // Kept for OnAdsFinish, which runs it after an engine video. It has to be copied before a branch
  // below moves action away.
  rewAction = action;
  if (adsType && a) {
    RecordRequest("rewarded", "network");
    AdNetworkManager::ShowRewarded(std::move(action));
  } else if (b || adsType) {
    RecordRequest("rewarded", "engine");
    if (service) service->Show(adsManager->rewId);
  } else {
    RecordRequest("rewarded", "network");
    AdNetworkManager::ShowRewarded(std::move(action));
  }
  adsType = !adsType;
}

bool AdsManager::interstitialReady() {
  fc::AdService* service = EngineService();
  return adsManager && service && service->IsReady(adsManager->intId);
}

bool AdsManager::rewardedReady() {
  fc::AdService* service = EngineService();
  return adsManager && service && service->IsReady(adsManager->rewId);
}

void AdsManager::OnAdsFinish(const std::string& placement, bool finished) {
  // The placement check keeps a finished interstitial from paying a reward, and an empty action is
  // passed over.
  if (finished && placement == rewId && rewAction) rewAction();
}

namespace {
// Scripts ask for a rewarded ad without a reward of their own.
void ShowRewardedAdFromScript() {
  AdsManager::ShowRewardedAd({});
}
}  // namespace

void AdsManager::Reflect(fc::Reflector<AdsManager>& r) {
  r.Field("gameId", &AdsManager::gameId)
      .Field("intId", &AdsManager::intId)
      .Field("rewId", &AdsManager::rewId)
      .Static("adsManager", &adsManager)
      .Static("init", &init)
      .Static("adsType", &adsType)
      .StaticProperty<bool>("interstitialReady", &interstitialReady, nullptr)
      .StaticProperty<bool>("rewardedReady", &rewardedReady, nullptr)
      .StaticOp("Init", &Init)
      .StaticOp("ShowBanner", &ShowBanner)
      .StaticOp("HideBanner", &HideBanner)
      .StaticOp("ShowAd", &ShowAd)
      .StaticOp("ShowRewardedAd", &ShowRewardedAdFromScript);
}

}  // namespace game
