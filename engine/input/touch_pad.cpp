/*
 * Adds up the drag deltas of one touch in moved_ and turns them into a per-frame axis value in
 * Latch, which then starts the sum again from zero. Axis reads only the latched value.
 */
#include "engine/input/touch_pad.hpp"

#include "engine/scene/reflector.hpp"

namespace fc {

void TouchPad::Reflect(Reflector<TouchPad>& r) {
  r.Field("horizontalAxisName", &TouchPad::horizontalAxisName)
      .Field("verticalAxisName", &TouchPad::verticalAxisName)
      .Field("sensitivity", &TouchPad::sensitivity);
}

TouchPad::TouchPad() {
  controlName = "TouchPad";
}

bool TouchPad::HasName(std::string_view name) const {
  return controlName == name || horizontalAxisName == name || verticalAxisName == name;
}

bool TouchPad::GivesAxis(std::string_view name) const {
  return horizontalAxisName == name || verticalAxisName == name;
}

float TouchPad::Axis(std::string_view name) const {
  if (name == horizontalAxisName) return frameValue_.x;
  if (name == verticalAxisName) return frameValue_.y;
  return 0.0f;
}

void TouchPad::Latch() {
  // Drags of (10, 4) and (5, 0) in one frame sum to (15, -4), which a sensitivity of 0.1 turns
  // into (1.5, -0.4).
  frameValue_ = IsLive() ? moved_ * sensitivity : glm::vec2(0.0f);
  moved_ = glm::vec2(0.0f);
}

void TouchPad::OnPointerDown(const PointerEvent& event) {
  if (pointerId_ >= 0 || !AcceptsPointer()) return;
  pointerId_ = event.pointerId;
}

void TouchPad::OnDrag(const PointerEvent& event) {
  if (event.pointerId != pointerId_) return;
  // Screen y grows downwards; looking up is positive.
  moved_ += glm::vec2(event.delta.x, -event.delta.y);
}

void TouchPad::OnPointerUp(const PointerEvent& event) {
  // moved_ is kept, so the last movement before the finger lifts still counts at the next Latch.
  if (event.pointerId == pointerId_) pointerId_ = -1;
}

void TouchPad::ResetInput() {
  pointerId_ = -1;
  moved_ = frameValue_ = glm::vec2(0.0f);
}

}  // namespace fc
