#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

class DriveButton;

// Combines the five drive buttons into the three drive values that the vehicle physics, the brake
// lights and the helicopter read. The values are statics that live for the whole process; the next
// frame of a MyCarInput overwrites them.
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

 private:
  // Gas, brake, left, right and handbrake.
  fc::Ref<DriveButton> w;
  fc::Ref<DriveButton> s;
  fc::Ref<DriveButton> a;
  fc::Ref<DriveButton> d;
  fc::Ref<DriveButton> stop;
};

}  // namespace game
