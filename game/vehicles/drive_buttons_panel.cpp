/*
 * Publishes the panel through a static reference and shows the steering controls that fit the
 * current preset. The preset is read once, at creation, so a later change does not alter a panel
 * that already exists.
 */
#include "game/vehicles/drive_buttons_panel.hpp"

#include "engine/scene/reflector.hpp"
#include "game/vehicles/steering_wheel.hpp"

namespace game {

fc::Ref<DriveButtonsPanel> DriveButtonsPanel::driveButtonsPanel;

void DriveButtonsPanel::Reflect(fc::Reflector<DriveButtonsPanel>& r) {
  r.Static("driveButtonsPanel", &driveButtonsPanel)
      .Field("gasButton", &DriveButtonsPanel::gasButton)
      .Field("brakeButton", &DriveButtonsPanel::brakeButton)
      .Field("leftButton", &DriveButtonsPanel::leftButton)
      .Field("rightButton", &DriveButtonsPanel::rightButton)
      .Field("handbrakeButton", &DriveButtonsPanel::handbrakeButton)
      .Field("steeringWheel", &DriveButtonsPanel::steeringWheel);
}

void DriveButtonsPanel::OnCreate() {
  driveButtonsPanel = this;
  const SteeringPreset preset = CurrentSteeringPreset();
  const bool buttons = preset == SteeringPreset::Buttons;
  // Neither comparison holds for a preset other than Buttons and Wheel, so all three objects go
  // off then. The pedals and handbrake are left as they are.
  if (leftButton) leftButton->SetActive(buttons);
  if (rightButton) rightButton->SetActive(buttons);
  if (steeringWheel) steeringWheel->SetActive(preset == SteeringPreset::Wheel);
}

}  // namespace game
