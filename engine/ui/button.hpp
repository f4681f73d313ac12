#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_action.hpp"

namespace fc {

template <class T>
class Reflector;

// A tappable widget. Needs a graphic that catches taps (an Image) on its object or below it. onClick
// runs when a touch goes down and comes up on it; onDown and onUp report a held touch (pedals, steering
// buttons). A button that is not interactable, or lies under a canvas group that is not, swallows taps
// without reacting.
class Button final : public Component, public PointerHandler {
 public:
  static void Reflect(Reflector<Button>& r);

  bool interactable = true;
  UiAction<> onClick;
  UiAction<> onDown;
  UiAction<> onUp;

  // Its own flag, its enabled state and every canvas group above it.
  bool IsInteractable() const;
  // A touch holds it down now.
  bool isPressed() const { return pressedBy_ >= 0; }
  // The keyboard's or the gamepad's focus is on it (UiNavigator sets this; the drawer frames it).
  bool isHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // Runs the click listeners as a tap would, if it is interactable (scripts and tools).
  void Click();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  bool AcceptsPointer() const override { return IsInteractable(); }
  // A held button that goes away reports its release, so that nothing waits for an up that never comes.
  void OnDisable();

 private:
  int pressedBy_ = -1;
  bool highlighted_ = false;
};

}  // namespace fc
