#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

class DriveButton;
class SteeringWheel;

// Combines the five drive buttons into the three drive values that the vehicle physics, the brake
// lights and the helicopter read. The values are statics that live for the whole process; the next
// frame of a MyCarInput overwrites them. The steering preset of the settings takes the steering from the
// wheel or the device's tilt instead of the left and right buttons, and auto-accelerate holds the gas
// from the start and again after each touch of the gas pedal, until the brake is touched.
class MyCarInput final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MyCarInput>& r);

  // Steering, -1 (left) .. 1 (right).
  static float x;
  // Pedals, -1 (brake) .. 1 (gas).
  static float y;
  // Handbrake, 0..1.
  static float h;
  // Gate for x and y; while false they read 0 and h keeps its last value.
  static bool enableInput;

  void OnFirstFrame();
  void OnFrame();
  // The values outlive the scene: the next world's truck must not find the gas of the last one held
  // (it would creep off during the intro, before its own input runs).
  void OnDestroy();

 private:
  // Gas, brake, left, right and handbrake.
  fc::Ref<DriveButton> w;
  fc::Ref<DriveButton> s;
  fc::Ref<DriveButton> a;
  fc::Ref<DriveButton> d;
  fc::Ref<DriveButton> stop;
  fc::Ref<SteeringWheel> wheel;
  bool autoGas_ = false;
  bool cruising_ = false;
  float maxTilt_ = 30.0f;

  float Steering() const;
  float Pedals();
};

}  // namespace game
