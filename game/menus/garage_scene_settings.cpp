/*
 * Keeps a price list behind a static reference that OnCreate points at the latest instance, and
 * answers lookups from it.
 */
#include "game/menus/garage_scene_settings.hpp"

#include <limits>

#include "engine/scene/reflector.hpp"

namespace game {

fc::Ref<GarageSceneSettings> GarageSceneSettings::garageSceneSettings;

void GarageSceneSettings::OnCreate() {
  garageSceneSettings = this;
}

int GarageSceneSettings::PriceOf(int n) const {
  // With six prices, asking for 6 or -1 gives the largest int instead of reading outside the list.
  if (n < 0 || n >= static_cast<int>(carPriceList.size())) return std::numeric_limits<int>::max();
  return carPriceList[static_cast<size_t>(n)];
}

void GarageSceneSettings::Reflect(fc::Reflector<GarageSceneSettings>& r) {
  r.Static("garageSceneSettings", &garageSceneSettings)
      .Field("carPriceList", &GarageSceneSettings::carPriceList);
}

}  // namespace game
