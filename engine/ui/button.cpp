/*
 * Turns the touches handed to a button into its onDown, onUp and onClick listeners. pressedBy_
 * holds the id of the one touch that owns the press, or -1: a down sets it, and an up or a disable
 * clears it. Taps and scripts both go through Click, so both meet the same interactable check.
 */
#include "engine/ui/button.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

void Button::Reflect(Reflector<Button>& r) {
  r.Field("interactable", &Button::interactable)
      .Property("pressed", &Button::isPressed)
      .Property("highlighted", &Button::isHighlighted)
      .Op("Click", &Button::Click);
}

bool Button::IsInteractable() const {
  return interactable && enabled() && UiLayout::GroupsInteractable(gameObject());
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& event) {
  // A second finger on a button already held adds nothing.
  if (isPressed() || !IsInteractable()) return;
  pressedBy_ = event.pointerId;
  onDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent& event) {
  // The release of a touch that does not own the press is ignored.
  if (pressedBy_ != event.pointerId) return;
  // Cleared before the listeners run, so isPressed() is already false inside onUp.
  pressedBy_ = -1;
  onUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  Click();
}

void Button::OnDisable() {
  if (!isPressed()) return;
  pressedBy_ = -1;
  onUp.Invoke();
}

}  // namespace fc
