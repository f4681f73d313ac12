#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
}  // namespace fc

namespace game {

// The steering presets of the settings (MyGameSaver::CSteering).
enum class SteeringPreset { Buttons = 0, Wheel = 1, Tilt = 2 };

// The preset in force: the saved one, with tilt taken as the buttons on a device without an
// accelerometer and anything unknown as the buttons.
SteeringPreset CurrentSteeringPreset();

// The on-screen steering wheel of the wheel preset: a touch on it turns it as the finger goes round its
// centre, up to `maxAngle` either way, and a lifted finger lets it spring back. `value` is the steering it
// gives, -1 (left) to 1 (right). The rim graphic turns with it.
class SteeringWheel final : public fc::Component, public fc::PointerHandler {
 public:
  static void Reflect(fc::Reflector<SteeringWheel>& r);

  // Degrees, clockwise (right) positive.
  float angle = 0.0f;
  // Degrees of turn for full lock; the first frame sets it from the steering sensitivity.
  float maxAngle = 120.0f;
  fc::Ref<fc::GameObject> rim;
  bool held = false;

  float value() const { return maxAngle > 0.0f ? angle / maxAngle : 0.0f; }

  void OnFirstFrame();
  void OnFrame();

  void OnPointerDown(const fc::PointerEvent& event) override;
  void OnDrag(const fc::PointerEvent& event) override;
  void OnPointerUp(const fc::PointerEvent& event) override;

  // Full lock in degrees of wheel for a steering sensitivity of 1 to 10: 184 at 1, 120 at 5, 40 at 10.
  static float MaxAngleFor(int carSens);
  // Full lock in degrees of device tilt: 46 at 1, 30 at 5, 10 at 10.
  static float MaxTiltFor(int carSens);
  // The signed turn in degrees (clockwise positive on a screen whose y grows downwards) from `from` to
  // `to` about `centre`; 0 when either is too close to the centre to tell a direction.
  static float TurnAbout(glm::vec2 centre, glm::vec2 from, glm::vec2 to);

  // Degrees per second the wheel springs back to the middle when let go.
  static constexpr float kReturnRate = 540.0f;
  // Touches closer than this to the centre, in canvas units, do not turn the wheel.
  static constexpr float kDeadRadius = 12.0f;

 private:
  void TurnRim();
  glm::vec2 last_{0.0f};
};

}  // namespace game
