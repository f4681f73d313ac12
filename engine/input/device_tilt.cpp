#include "engine/input/device_tilt.hpp"

#include <cmath>

#include "engine/scene/reflector.hpp"

namespace fc {

bool DeviceTilt::available = false;
glm::vec3 DeviceTilt::acceleration{0.0f};

void DeviceTilt::Reflect(Reflector<DeviceTilt>& r) {
  r.Static("available", &available).Static("acceleration", &acceleration);
}

float DeviceTilt::WheelAngle() {
  return available ? WheelAngle(acceleration) : 0.0f;
}

float DeviceTilt::WheelAngle(glm::vec3 a) {
  // In landscape the screen's up is the device's x (or -x turned the other way); turning it clockwise
  // brings the device's top, +y, up when x is up and down when -x is.
  const float up = std::fabs(a.x);
  const float side = a.x >= 0.0f ? a.y : -a.y;
  if (up < 1e-3f && std::fabs(side) < 1e-3f) return 0.0f;
  return glm::degrees(std::atan2(side, up));
}

}  // namespace fc
