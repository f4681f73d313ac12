#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/field_traits.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Spins one of the helicopter's rotors about a local axis. The helicopter's engine force sets the spin
// rate; once the rotor has run faster than kIdleSpeed it never runs slower again, so the blades keep
// turning at an idle after the engine is cut.
class HeliRotorController final : public fc::Component {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  static void Reflect(fc::Reflector<HeliRotorController>& r);

  // The local axis the rotor spins about.
  Axis RotateAxis = Axis::X;
  // Spin up to kStartSpeed on the first frame.
  bool startRotate = false;

  // Degrees per second, kept within the floor (0, or kIdleSpeed once passed) and kMaxSpeed.
  float RotarSpeed() const { return rotarSpeed; }
  void SetRotarSpeed(float speed);

  void OnFirstFrame();
  void OnFrame();

  static constexpr float kIdleSpeed = 500.0f;
  static constexpr float kStartSpeed = 1500.0f;
  static constexpr float kMaxSpeed = 3000.0f;

 private:
  float rotarSpeed = 0.0f;
  // The current spin angle, 0..360 degrees.
  float rotateDegree = 0.0f;
  // The rotor's local Euler angles at its first frame; the spin replaces the one about RotateAxis.
  glm::vec3 OriginalRotate{0.0f};
  // The rotor has run faster than kIdleSpeed.
  bool r = false;
};

}  // namespace game

namespace fc {
template <>
struct EnumNames<game::HeliRotorController::Axis> {
  static constexpr const char* names[] = {"X", "Y", "Z"};
};
}  // namespace fc
