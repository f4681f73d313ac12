#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/touch_control.hpp"

namespace fc {

template <class T>
class Reflector;

// An on-screen look pad: while a touch drags on it, its two axes give the movement of the frame in
// reference pixels times `sensitivity` (right and up positive); they read 0 in a frame without movement.
// The axis names are data, since the game reads the same kind of pad as "Mouse X"/"Mouse Y" on foot and
// "MouseX"/"MouseY" for the orbit camera.
class TouchPad final : public TouchControl {
 public:
  static void Reflect(Reflector<TouchPad>& r);

  TouchPad();

  std::string horizontalAxisName = "Mouse X";
  std::string verticalAxisName = "Mouse Y";
  float sensitivity = 0.1f;

  bool HasName(std::string_view name) const override;
  bool GivesAxis(std::string_view name) const override;
  float Axis(std::string_view name) const override;
  void Latch() override;
  bool touched() const { return pointerId_ >= 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void ResetInput() override;

 private:
  glm::vec2 moved_{0.0f};
  glm::vec2 frameValue_{0.0f};
};

}  // namespace fc
