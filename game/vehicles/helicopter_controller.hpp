#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The helicopter's flight controller, as far as the player vehicle needs it: the forward push that the
// mission shop raises and the stop of StopCar. A small body; the flight itself comes with the
// helicopter.
class HelicopterController final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<HelicopterController>& r);

  // Forward push at full forward input.
  float ForwardForce = 10.0f;

  // Levels the helicopter and freezes it in place.
  void StopHelicopter();

 private:
  bool stopped = false;
};

}  // namespace game
