#include "game/vehicles/drive_buttons_panel.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

fc::Ref<DriveButtonsPanel> DriveButtonsPanel::driveButtonsPanel;

void DriveButtonsPanel::Reflect(fc::Reflector<DriveButtonsPanel>& r) {
  r.Static("driveButtonsPanel", &driveButtonsPanel)
      .Field("gasButton", &DriveButtonsPanel::gasButton)
      .Field("brakeButton", &DriveButtonsPanel::brakeButton)
      .Field("leftButton", &DriveButtonsPanel::leftButton)
      .Field("rightButton", &DriveButtonsPanel::rightButton)
      .Field("handbrakeButton", &DriveButtonsPanel::handbrakeButton);
}

void DriveButtonsPanel::OnCreate() {
  driveButtonsPanel = this;
}

}  // namespace game
