/*
 * Enters the service types in the engine's shared type registry, each under its class name.
 */
#include "engine/scene/type_registry.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/services/app_tracking_transparency_manager.hpp"
#include "game/services/house_ad_card.hpp"
#include "game/services/store_script.hpp"

namespace game {

void RegisterServicesTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // These two have only static functions and no instances, so they use RegisterStatic; the four
  // after them are components that live on objects.
  registry.RegisterStatic<AnalyticsManager>("AnalyticsManager");
  registry.RegisterStatic<AppTrackingTransparencyManager>("AppTrackingTransparencyManager");
  registry.Register<AdsManager>("AdsManager");
  registry.Register<AdNetworkManager>("AdNetworkManager");
  registry.Register<HouseAdCard>("HouseAdCard");
  registry.Register<StoreScript>("StoreScript");
}

}  // namespace game
