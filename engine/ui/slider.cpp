/*
 * Keeps a slider's value, fill and handle in step. Presses and drags pass through SetFromPointer
 * to SetValue, which clamps, moves the visuals and then notifies. A direct write to `value` shows
 * up in OnAfterFrame as a difference from shownValue_ and is clamped and drawn there without
 * running the listeners.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

void Slider::Reflect(Reflector<Slider>& r) {
  r.Field("value", &Slider::value)
      .Field("interactable", &Slider::interactable)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Op("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float v) {
  float before = value;
  SetValueWithoutNotify(v);
  // Compared after clamping: setting 1.4 on a slider already at 1 notifies nobody.
  if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = std::clamp(v, 0.0f, 1.0f);
  UpdateVisuals();
}

bool Slider::IsInteractable() const {
  return interactable && enabled() && UiLayout::GroupsInteractable(gameObject());
}

void Slider::OnPointerDown(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnEnable() {
  UpdateVisuals();
}

void Slider::OnAfterFrame() {
  if (value != shownValue_) SetValueWithoutNotify(value);
}

void Slider::SetFromPointer(glm::vec2 position) {
  UiScreenRect rect = UiLayout::ScreenRect(gameObject());
  if (rect.width <= 0.0f) return;
  // On a bar 400 wide starting at x 200, a touch at 300 gives 0.25; SetValue clamps drags past
  // either end.
  SetValue((position.x - rect.x) / rect.width);
}

void Slider::UpdateVisuals() {
  shownValue_ = value;
  if (GameObject* fill = fillRect.get())
    if (auto* rt = fill->GetComponent<RectTransform>()) rt->anchorMax.x = value;
  if (GameObject* handle = handleRect.get())
    if (auto* rt = handle->GetComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = value;
}

}  // namespace fc
