#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The holder of the five drive buttons in the HUD's drive control set. MyCarInput finds the buttons
// through its instance. The steering preset decides what steers: the left and right buttons, the wheel
// (which then stands in their place) or the device's tilt (neither shows).
class DriveButtonsPanel final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<DriveButtonsPanel>& r);

  static fc::Ref<DriveButtonsPanel> driveButtonsPanel;

  // Each carries a DriveButton.
  fc::Ref<fc::GameObject> gasButton;
  fc::Ref<fc::GameObject> brakeButton;
  fc::Ref<fc::GameObject> leftButton;
  fc::Ref<fc::GameObject> rightButton;
  fc::Ref<fc::GameObject> handbrakeButton;
  // Carries a SteeringWheel; shown only with the wheel preset.
  fc::Ref<fc::GameObject> steeringWheel;

  void OnCreate();
};

}  // namespace game
