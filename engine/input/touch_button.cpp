/*
 * Collects presses between frames and publishes them once per Latch; only the pointer that took
 * the button can release it.
 */
#include "engine/input/touch_button.hpp"

namespace fc {

void TouchButton::Latch() {
  bool live = IsLive();
  frameDown_ = live && pressedSinceLatch_;
  // After a press and release between two latches pointerId_ is -1, but pressedSinceLatch_ still
  // makes it held.
  frameHeld_ = live && (pointerId_ >= 0 || pressedSinceLatch_);
  pressedSinceLatch_ = false;
}

void TouchButton::OnPointerDown(const PointerEvent& event) {
  if (pointerId_ >= 0 || !AcceptsPointer()) return;
  pointerId_ = event.pointerId;
  pressedSinceLatch_ = true;
}

void TouchButton::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId == pointerId_) pointerId_ = -1;
}

void TouchButton::ResetInput() {
  pointerId_ = -1;
  pressedSinceLatch_ = false;
  frameHeld_ = frameDown_ = false;
}

}  // namespace fc
