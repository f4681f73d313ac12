#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// One of the five on-screen drive buttons (gas, brake, left, right, handbrake). A held touch ramps
// `input` up towards 1 and a lifted one lets it fall back to 0, so steering and pedals feel smooth
// even though a touch is all or nothing.
class DriveButton final : public fc::Component, public fc::PointerHandler {
 public:
  static void Reflect(fc::Reflector<DriveButton>& r);

  // True for the two steering buttons, whose ramp-up follows the steering sensitivity setting.
  bool btnLR = false;
  // The ramped output, 0..1.
  float input = 0.0f;
  // A touch holds the button.
  bool pressing = false;

  void OnFirstFrame();
  void OnFrame();
  // A button switched off lets go: the up of a touch that was on it never reaches it.
  void OnDisable() { Release(); }

  // The UI event system's press and release of a touch on the button's graphic.
  void OnPointerDown(const fc::PointerEvent& event) override;
  void OnPointerUp(const fc::PointerEvent& event) override;
  void Press() { pressing = true; }
  void Release() { pressing = false; }

  // Units per second that a released button falls back by.
  static constexpr float kFallRate = 5.0f;

 private:
  // Ramp-up rate in units per second.
  float sensitivity = 5.0f;
};

}  // namespace game
