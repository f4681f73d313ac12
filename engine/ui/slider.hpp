#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_action.hpp"

namespace fc {

class GameObject;
template <class T>
class Reflector;

// A horizontal bar with a value from 0 (left) to 1 (right). The fill's right anchor and the handle's
// anchors follow the value, so the renderer draws it from plain images. A touch on it sets the value
// where it lands and drags it along.
class Slider final : public Component, public PointerHandler {
 public:
  static void Reflect(Reflector<Slider>& r);

  float value = 0.0f;
  bool interactable = true;
  // Child objects with rect transforms: the filled part and the knob; either may be missing.
  Ref<GameObject> fillRect;
  Ref<GameObject> handleRect;
  UiAction<float> onValueChanged;

  // Clamped to 0..1; runs onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  bool IsInteractable() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool AcceptsPointer() const override { return IsInteractable(); }
  void OnEnable();
  // Code and scripts may write `value` directly; the bar follows at the end of the frame.
  void OnAfterFrame();

 private:
  void SetFromPointer(glm::vec2 position);
  void UpdateVisuals();
  float shownValue_ = -1.0f;
};

}  // namespace fc
