/*
 * Turns finger movement round the centre of a wheel into a clamped angle and lets that angle run
 * back to zero after the finger lifts. Drags change the angle while held is set, OnFrame changes
 * it otherwise, and both then call TurnRim so that the graphic follows.
 */
#include "game/vehicles/steering_wheel.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/input/device_tilt.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

SteeringPreset CurrentSteeringPreset() {
  switch (MyGameSaver::CSteering()) {
    case static_cast<int>(SteeringPreset::Wheel):
      return SteeringPreset::Wheel;
    case static_cast<int>(SteeringPreset::Tilt):
      return fc::DeviceTilt::available ? SteeringPreset::Tilt : SteeringPreset::Buttons;
    default:
      return SteeringPreset::Buttons;
  }
}

void SteeringWheel::Reflect(fc::Reflector<SteeringWheel>& r) {
  r.Field("angle", &SteeringWheel::angle)
      .Field("maxAngle", &SteeringWheel::maxAngle)
      .Field("rim", &SteeringWheel::rim)
      .Field("held", &SteeringWheel::held);
}

// The clamp keeps the result positive: an unclamped 13 would give -8 degrees. A setting of 0
// counts as 1 and gives 184.
float SteeringWheel::MaxAngleFor(int carSens) {
  return 200.0f - 16.0f * static_cast<float>(std::clamp(carSens, 1, 10));
}

float SteeringWheel::MaxTiltFor(int carSens) {
  return 50.0f - 4.0f * static_cast<float>(std::clamp(carSens, 1, 10));
}

// From right of the centre to below it, (20, 0) to (0, 20), the cross product is 400 and the dot
// product 0: 90 degrees clockwise. The result lies within half a turn either way, so a single drag
// step has to be shorter than that.
float SteeringWheel::TurnAbout(glm::vec2 centre, glm::vec2 from, glm::vec2 to) {
  const glm::vec2 a = from - centre;
  const glm::vec2 b = to - centre;
  if (glm::length(a) < kDeadRadius || glm::length(b) < kDeadRadius) return 0.0f;
  // With y down, a positive cross product is a clockwise turn on screen.
  return glm::degrees(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)));
}

void SteeringWheel::OnFirstFrame() {
  maxAngle = MaxAngleFor(MyGameSaver::CCarSens());
}

void SteeringWheel::OnPointerDown(const fc::PointerEvent& event) {
  held = true;
  last_ = event.position;
}

void SteeringWheel::OnDrag(const fc::PointerEvent& event) {
  if (!held) return;
  const glm::vec2 centre = fc::EventSystem::TouchCentre(gameObject());
  // A finger that passes near the centre starts counting again from where it comes out.
  const float turn = TurnAbout(centre, last_, event.position);
  if (glm::length(event.position - centre) >= kDeadRadius) last_ = event.position;
  // Turn past full lock is dropped, so the wheel answers at once when the finger goes back.
  angle = std::clamp(angle + turn, -maxAngle, maxAngle);
  TurnRim();
}

void SteeringWheel::OnPointerUp(const fc::PointerEvent&) {
  held = false;
}

void SteeringWheel::OnFrame() {
  if (held || angle == 0.0f) return;
  const float back = kReturnRate * fc::Engine::Current()->time().deltaTime();
  // At 60 frames a second a step is 9 degrees; min and max stop it exactly at 0.
  angle = angle > 0.0f ? std::max(0.0f, angle - back) : std::min(0.0f, angle + back);
  TurnRim();
}

void SteeringWheel::TurnRim() {
  // The canvas draws a positive roll counter-clockwise.
  if (fc::GameObject* graphic = rim.get())
    graphic->transform().SetLocalRotation(glm::angleAxis(glm::radians(-angle), glm::vec3(0, 0, 1)));
}

}  // namespace game
