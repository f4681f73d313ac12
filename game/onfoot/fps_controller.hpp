#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The firefighter on foot as the mission flow needs it: taking over the controls when he appears and
// the flag that says he carries a civilian. A small body; walking, looking and picking up come with the
// on-foot controller.
class FPSController final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<FPSController>& r);

  // A civilian is being carried; the mission clears it on delivery.
  bool aiTake = false;

  void OnEnable();
};

}  // namespace game
