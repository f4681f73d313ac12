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
// through its instance.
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

  void OnCreate();
};

}  // namespace game
