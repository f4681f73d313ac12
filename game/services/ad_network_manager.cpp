/*
 * Holds a banner, an interstitial and a rewarded ad on one kept instance, reached through static
 * functions that do nothing harmful when the instance or the network is absent. Init creates the
 * instance and, once the network is ready, requests the interstitial and the rewarded ad; the
 * banner waits for ShowBanner. Network notifications are passed to the main thread before they
 * reach a handler. Closing an interstitial or rewarded ad requests the next one.
 */
#include "game/services/ad_network_manager.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/services/ad_services.hpp"
#include "game/services/kept_instance.hpp"

namespace game {

fc::Ref<AdNetworkManager> AdNetworkManager::adNetworkManager;
bool AdNetworkManager::isInit = false;
bool AdNetworkManager::bannerHide = false;
// Keeps the action of the latest ShowRewarded call until another replaces it or Shutdown clears
// it.
std::function<void()> AdNetworkManager::rewAction;

namespace {

// Gives null when there are no ad services, so each caller tests the result before use.
fc::AdNetwork* Network() {
  fc::AdServices* services = fc::AdServices::Current();
  return services ? &services->network() : nullptr;
}

using Handler = void (AdNetworkManager::*)();

// A notification from the network's thread, run on the main thread on the instance of that moment.
std::function<void()> OnMainThread(fc::MainThreadQueue& mainThread, Handler handler) {
  // The queue is captured by reference and must outlive the returned function. The manager is not
  // captured but looked up when the handler runs; if it is gone by then, the notification is
  // dropped.
  return [&mainThread, handler] {
    auto run = [handler] {
      if (AdNetworkManager* m = AdNetworkManager::adNetworkManager.get()) (m->*handler)();
    };
    // On the main thread the handler runs at once, inside the network's call, instead of waiting
    // in the queue.
    if (mainThread.IsMainThread())
      run();
    else
      mainThread.Post(run);
  };
}

}  // namespace

fc::NetworkAdHandlers AdNetworkManager::MainThreadHandlers(Handler loaded, Handler failedToLoad,
                                                           Handler opened, Handler closed) {
  fc::MainThreadQueue& mainThread = fc::Engine::Current()->mainThread();
  fc::NetworkAdHandlers h;
  h.onLoaded = OnMainThread(mainThread, loaded);
  auto failed = OnMainThread(mainThread, failedToLoad);
  // The handlers take no arguments, so the network's error text is dropped here.
  h.onFailedToLoad = [failed](const std::string&) { failed(); };
  h.onOpening = OnMainThread(mainThread, opened);
  h.onClosed = OnMainThread(mainThread, closed);
  return h;
}

void AdNetworkManager::Init() {
  // isInit alone is not enough: OnDestroy clears the instance but leaves the flag set, and Init
  // must then build a new one.
  if (isInit && adNetworkManager) return;
  fc::Engine& engine = *fc::Engine::Current();
  // The instance must exist before Initialize is called, because LoadAd and LoadRewarded do
  // nothing without it.
  adNetworkManager = MakeKeptInstance<AdNetworkManager>("AdNetworkManager");
  isInit = true;
  fc::AdNetwork* network = Network();
  if (network == nullptr) return;
  fc::MainThreadQueue& mainThread = engine.mainThread();
  network->Initialize([&mainThread] {
    auto loadBoth = [] {
      LoadAd();
      LoadRewarded();
    };
    if (mainThread.IsMainThread())
      loadBoth();
    else
      mainThread.Post(loadBoth);
  });
}

void AdNetworkManager::Shutdown() {
  adNetworkManager = nullptr;
  isInit = false;
  bannerHide = false;
  rewAction = nullptr;
}

void AdNetworkManager::OnDestroy() {
  // An older instance destroyed after its replacement was made must not clear the reference to the
  // new one.
  if (adNetworkManager.get() == this) adNetworkManager = nullptr;
}

fc::AdRequest AdNetworkManager::CreateAdRequest() {
  return fc::AdRequest{};
}

void AdNetworkManager::LoadAd() {
  if (adNetworkManager) adNetworkManager->RequestInterstitial();
}

bool AdNetworkManager::AdsIsLoaded() {
  return adNetworkManager && adNetworkManager->interstitial && adNetworkManager->interstitial->IsLoaded();
}

// Only an ad that is already loaded is shown. Otherwise this call just requests one, and nothing
// appears until a later call.
void AdNetworkManager::ShowAd() {
  if (AdsIsLoaded()) {
    adNetworkManager->interstitial->Show();
    return;
  }
  LoadAd();
}

void AdNetworkManager::ShowBanner() {
  // The flag is cleared before the request, or the load handler would hide the new banner.
  bannerHide = false;
  if (adNetworkManager) adNetworkManager->RequestBanner();
}

void AdNetworkManager::HideBanner() {
  bannerHide = true;
  if (adNetworkManager && adNetworkManager->bannerView) {
    adNetworkManager->bannerView->Destroy();
    // Dropping the view as well lets late banner notifications find null and do nothing.
    adNetworkManager->bannerView.reset();
  }
}

void AdNetworkManager::LoadRewarded() {
  if (adNetworkManager) adNetworkManager->CreateAndLoadRewardedAd();
}

bool AdNetworkManager::RewIsLoaded() {
  return adNetworkManager && adNetworkManager->rewardedAd && adNetworkManager->rewardedAd->IsLoaded();
}

void AdNetworkManager::ShowRewarded(std::function<void()> action) {
  if (adNetworkManager && adNetworkManager->rewardedAd) {
    // The action is stored before Show, so it is in place when the reward notification arrives.
    rewAction = std::move(action);
    if (adNetworkManager->rewardedAd->IsLoaded()) {
      adNetworkManager->rewardedAd->Show();
      return;
    }
  }
  LoadRewarded();
}

void AdNetworkManager::RequestBanner() {
  fc::AdNetwork* network = Network();
  if (network == nullptr) return;
  if (bannerView) bannerView->Destroy();
  // The house banner spans the screen's width at its top.
  bannerView = network->Create(fc::AdKind::Banner, bannerId, fc::BannerPosition::Top);
  // Handlers are attached before Load, so that a notification raised during loading finds them.
  // The other two kinds keep the same order.
  bannerView->handlers =
      MainThreadHandlers(&AdNetworkManager::HandleAdLoaded, &AdNetworkManager::HandleAdFailedToLoad,
                         &AdNetworkManager::HandleAdOpened, &AdNetworkManager::HandleAdClosed);
  bannerView->Load(CreateAdRequest());
}

void AdNetworkManager::RequestInterstitial() {
  fc::AdNetwork* network = Network();
  if (network == nullptr) return;
  if (interstitial) interstitial->Destroy();
  interstitial = network->Create(fc::AdKind::Interstitial, intId);
  interstitial->handlers = MainThreadHandlers(
      &AdNetworkManager::HandleInterstitialLoaded, &AdNetworkManager::HandleInterstitialFailedToLoad,
      &AdNetworkManager::HandleInterstitialOpened, &AdNetworkManager::HandleInterstitialClosed);
  interstitial->Load(CreateAdRequest());
}

void AdNetworkManager::CreateAndLoadRewardedAd() {
  fc::AdNetwork* network = Network();
  if (network == nullptr) return;
  // The previous rewarded ad is replaced, not destroyed.
  rewardedAd = network->Create(fc::AdKind::Rewarded, rewId);
  // A failed load shares the banner's handler; the reward and failed-to-show notifications exist
  // only for this kind and are added below.
  fc::NetworkAdHandlers h = MainThreadHandlers(
      &AdNetworkManager::HandleRewardedAdLoaded, &AdNetworkManager::HandleAdFailedToLoad,
      &AdNetworkManager::HandleRewardedAdOpening, &AdNetworkManager::HandleRewardedAdClosed);
  fc::MainThreadQueue& mainThread = fc::Engine::Current()->mainThread();
  h.onUserEarnedReward = OnMainThread(mainThread, &AdNetworkManager::HandleUserEarnedReward);
  auto failedToShow = OnMainThread(mainThread, &AdNetworkManager::HandleRewardedAdFailedToShow);
  h.onFailedToShow = [failedToShow](const std::string&) { failedToShow(); };
  rewardedAd->handlers = std::move(h);
  rewardedAd->Load(CreateAdRequest());
}

void AdNetworkManager::HandleAdLoaded() {
  if (bannerHide && bannerView) bannerView->Hide();
}

void AdNetworkManager::HandleAdOpened() {
  if (bannerHide && bannerView) bannerView->Hide();
}

void AdNetworkManager::HandleInterstitialClosed() {
  // The next interstitial is requested as soon as this one closes, to give it time to load before
  // the next ShowAd.
  LoadAd();
}

void AdNetworkManager::HandleUserEarnedReward() {
  // Calling an empty std::function throws, and ShowRewarded accepts an empty action.
  if (rewAction) rewAction();
}

void AdNetworkManager::HandleRewardedAdClosed() {
  // Closing brings in the next ad whether or not a reward was earned; the reward has its own
  // notification.
  LoadRewarded();
}

int AdNetworkManager::liveBanners() const {
  fc::AdNetwork* network = Network();
  // The count comes from the network rather than from bannerView, and is 0 without a network.
  return network ? network->liveAds(fc::AdKind::Banner) : 0;
}

void AdNetworkManager::Reflect(fc::Reflector<AdNetworkManager>& r) {
  r.Field("bannerId", &AdNetworkManager::bannerId)
      .Field("intId", &AdNetworkManager::intId)
      .Field("rewId", &AdNetworkManager::rewId)
      .Static("adNetworkManager", &adNetworkManager)
      .Static("isInit", &isInit)
      .Static("bannerHide", &bannerHide)
      .Property<int>("liveBanners", &AdNetworkManager::liveBanners)
      .StaticOp("Init", &Init)
      .StaticOp("ShowBanner", &ShowBanner)
      .StaticOp("HideBanner", &HideBanner)
      .StaticOp("LoadAd", &LoadAd)
      .StaticOp("LoadRewarded", &LoadRewarded)
      .StaticProperty<bool>("adsIsLoaded", &AdsIsLoaded, nullptr)
      .StaticProperty<bool>("rewIsLoaded", &RewIsLoaded, nullptr)
      .Op("HandleAdLoaded", &AdNetworkManager::HandleAdLoaded)
      .Op("HandleAdOpened", &AdNetworkManager::HandleAdOpened)
      .Op("HandleInterstitialClosed", &AdNetworkManager::HandleInterstitialClosed)
      .Op("HandleRewardedAdClosed", &AdNetworkManager::HandleRewardedAdClosed);
}

}  // namespace game
