#pragma once

namespace fc {

// What the driver asks of a car this frame; the game fills it from its own drive controls.
struct VehicleInput {
  float steer = 0.0f;      // -1 full left .. 1 full right
  float throttle = 0.0f;   // 0..1
  float brake = 0.0f;      // 0..1; held at a standstill it reverses
  float handbrake = 0.0f;  // 0..1
};

}  // namespace fc
