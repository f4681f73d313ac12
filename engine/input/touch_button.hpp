#pragma once

#include "engine/input/touch_control.hpp"

namespace fc {

// An on-screen button read by its control name: held while a touch is on it, down in the one frame
// after it was pressed. A tap shorter than a frame still reads as held and down for that frame.
class TouchButton final : public TouchControl {
 public:
  bool GivesButton(std::string_view name) const override { return controlName == name; }
  bool Held() const override { return frameHeld_; }
  bool Down() const override { return frameDown_; }
  void Latch() override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void ResetInput() override;

 private:
  bool pressedSinceLatch_ = false;
  bool frameHeld_ = false;
  bool frameDown_ = false;
};

}  // namespace fc
