#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/touch_control.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class GameObject;
template <class T>
class Reflector;

// An on-screen stick: a touch on it, and dragging it, sets two axes from −1 to 1 by the touch's offset
// from the control's centre over `radius` (right and up positive), held inside the unit circle. The
// knob, if any, follows the touch. Released, both axes read 0.
class TouchJoystick final : public TouchControl {
 public:
  static void Reflect(Reflector<TouchJoystick>& r);

  TouchJoystick();

  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  // Reference pixels from the centre to full deflection; 0 takes half the control's width.
  float radius = 0.0f;
  // A child with a rect transform, moved with the touch.
  Ref<GameObject> knob;

  bool HasName(std::string_view name) const override;
  bool GivesAxis(std::string_view name) const override;
  float Axis(std::string_view name) const override;
  void Latch() override;
  // The live deflection, before the frame's latch.
  glm::vec2 deflection() const { return value_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void ResetInput() override;

 private:
  void Follow(glm::vec2 position);
  void MoveKnob();
  glm::vec2 value_{0.0f};
  glm::vec2 frameValue_{0.0f};
};

}  // namespace fc
