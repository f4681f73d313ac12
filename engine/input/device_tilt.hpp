#pragma once

#include <glm/glm.hpp>

namespace fc {

template <class T>
class Reflector;

// The device's accelerometer, for steering by tilting a phone: the acceleration it feels in its own frame
// (m/s², gravity included, pointing away from the ground at rest), x to the right of the screen held
// upright, y to its top, z out of it. Desktops and headless runs have none; the input device fills it
// where there is one, and scripts set it.
class DeviceTilt {
 public:
  static void Reflect(Reflector<DeviceTilt>& r);

  static bool available;
  static glm::vec3 acceleration;

  // How far a device held in landscape, screen to the player, is turned like a steering wheel: degrees,
  // clockwise positive, 0 level. Either landscape way round reads the same; lying flat reads 0.
  static float WheelAngle();
  static float WheelAngle(glm::vec3 acceleration);
};

}  // namespace fc
