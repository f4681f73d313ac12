#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace firecrew {

// Drives the sample scene's car. While the player uses the joystick axes (arrows, WASD, a gamepad or the
// on-screen stick) it follows them; otherwise it cruises round a circle at an even speed, so that the
// scene shows a car under way in screenshots and benchmarks alike.
class DemoDriver final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<DemoDriver>& r);
  static void Register();

  // The cruise: steering held (-1..1) and the speed kept, km/h.
  float cruiseSteer = 0.35f;
  float cruiseSpeed = 20.0f;
  // Throttle while below the cruise speed.
  float cruiseThrottle = 0.5f;

  void OnPhysicsStep();
};

}  // namespace firecrew
