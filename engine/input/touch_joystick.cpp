/*
 * Turns one touch into a two-axis deflection. Pointer events go through Follow into value_, Latch
 * copies that into frameValue_ at the start of a frame, and Axis reads only the copy, so a drag in
 * mid-frame does not change what the game sees.
 */
#include "engine/input/touch_joystick.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

void TouchJoystick::Reflect(Reflector<TouchJoystick>& r) {
  r.Field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
      .Field("verticalAxisName", &TouchJoystick::verticalAxisName)
      .Field("radius", &TouchJoystick::radius)
      .Field("knob", &TouchJoystick::knob);
}

TouchJoystick::TouchJoystick() {
  controlName = "Joystick";
}

bool TouchJoystick::HasName(std::string_view name) const {
  return controlName == name || horizontalAxisName == name || verticalAxisName == name;
}

bool TouchJoystick::GivesAxis(std::string_view name) const {
  return horizontalAxisName == name || verticalAxisName == name;
}

float TouchJoystick::Axis(std::string_view name) const {
  if (name == horizontalAxisName) return frameValue_.x;
  if (name == verticalAxisName) return frameValue_.y;
  return 0.0f;
}

void TouchJoystick::Latch() {
  frameValue_ = IsLive() ? value_ : glm::vec2(0.0f);
}

void TouchJoystick::OnPointerDown(const PointerEvent& event) {
  // The first touch owns the stick until it lifts; -1 marks it free, so a second finger is
  // ignored.
  if (pointerId_ >= 0 || !AcceptsPointer()) return;
  pointerId_ = event.pointerId;
  Follow(event.position);
}

void TouchJoystick::OnDrag(const PointerEvent& event) {
  if (event.pointerId == pointerId_) Follow(event.position);
}

void TouchJoystick::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId == pointerId_) ResetInput();
}

void TouchJoystick::ResetInput() {
  pointerId_ = -1;
  // Clearing the latched copy too makes the axes read zero at once, without waiting for the next
  // Latch.
  value_ = frameValue_ = glm::vec2(0.0f);
  MoveKnob();
}

void TouchJoystick::Follow(glm::vec2 position) {
  UiScreenRect rect = UiLayout::ScreenRect(gameObject());
  float reach = radius > 0.0f ? radius : rect.width * 0.5f;
  // A control without width gives nothing to divide by; the last deflection stays.
  if (reach <= 0.0f) return;
  glm::vec2 offset = (position - rect.center()) / reach;
  // Screen y grows downwards; the stick's up is positive.
  offset.y = -offset.y;
  float length = glm::length(offset);
  // With a reach of 100, a touch 120 right and 160 up gives (1.2, 1.6) of length 2, which is cut
  // to (0.6, 0.8); shorter offsets stay as they are.
  value_ = length > 1.0f ? offset / length : offset;
  MoveKnob();
}

void TouchJoystick::MoveKnob() {
  GameObject* k = knob.get();
  if (!k) return;
  auto* rt = k->GetComponent<RectTransform>();
  if (!rt) return;
  float reach = radius > 0.0f ? radius : UiLayout::ScreenRect(gameObject()).width * 0.5f;
  rt->SetAnchoredPosition(value_ * reach);
}

}  // namespace fc
