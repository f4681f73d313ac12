#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The garage's price table, one per menu scene: the price in stars of each vehicle by its number.
class GarageSceneSettings final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<GarageSceneSettings>& r);

  // The instance of the running menu scene; none once its scene is gone.
  static fc::Ref<GarageSceneSettings> garageSceneSettings;

  std::vector<int> carPriceList;

  void OnCreate();
  // The price of vehicle n; a vehicle the table leaves out cannot be bought (it costs more than any
  // balance).
  int PriceOf(int n) const;
};

}  // namespace game
