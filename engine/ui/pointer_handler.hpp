#pragma once

#include <glm/glm.hpp>

namespace fc {

// One touch (or the mouse) as the event system hands it to a widget. Positions are in canvas units from
// the top left, y down (see UiScreenRect).
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  // Where the touch went down.
  glm::vec2 pressPosition{0.0f};
  // Movement since the previous event of this touch.
  glm::vec2 delta{0.0f};
};

// Implemented by widget components that react to touches (buttons, sliders, touch controls, the game's
// drive pedals). The event system picks the topmost widget under a touch that catches taps and hands the
// touch to the handlers of the nearest object at or above it that has any. Every handler of that object
// receives the touch, so a pedal component can sit beside a button on one object.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  // The touch that went down on this handler moved; sent whether or not it is still over it.
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  // The touch that went down on this handler was lifted (or the widget went away under it).
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // Down and up both on this handler's object.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  // Whether a touch here does anything now. A handler that says no still swallows the touch, so a
  // disabled button never lets a tap through to what lies below it.
  virtual bool AcceptsPointer() const { return true; }
};

}  // namespace fc
