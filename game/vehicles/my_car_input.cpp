/*
 * Gathers the driving controls once a frame into the shared values x (steering), y (gas less
 * brake) and h (handbrake), which other code such as the helicopter's reads directly. The first
 * frame finds the buttons and wheel through the drive panel and loads the saved settings; after
 * that OnFrame calls Steering and Pedals and clamps their results.
 */
#include "game/vehicles/my_car_input.hpp"

#include <algorithm>

#include "engine/input/device_tilt.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/vehicles/drive_button.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/steering_wheel.hpp"

namespace game {

float MyCarInput::x = 0.0f;
float MyCarInput::y = 0.0f;
float MyCarInput::h = 0.0f;
bool MyCarInput::enableInput = true;

namespace {

fc::Ref<DriveButton> ButtonOn(const fc::Ref<fc::GameObject>& object) {
  return object ? object->GetComponent<DriveButton>() : nullptr;
}

// A button that is missing from the scene counts as never pressed.
float InputOf(const fc::Ref<DriveButton>& button) {
  return button ? button->input : 0.0f;
}

}  // namespace

void MyCarInput::Reflect(fc::Reflector<MyCarInput>& r) {
  r.Static("x", &x)
      .Static("y", &y)
      .Static("h", &h)
      .Static("enableInput", &enableInput)
      .Field("w", &MyCarInput::w)
      .Field("s", &MyCarInput::s)
      .Field("a", &MyCarInput::a)
      .Field("d", &MyCarInput::d)
      .Field("stop", &MyCarInput::stop)
      .Field("wheel", &MyCarInput::wheel)
      .Field("cruising", &MyCarInput::cruising_);
}

void MyCarInput::OnFirstFrame() {
  // The drive panel registers itself when the world scene is created, before any first frame.
  if (DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get()) {
    w = ButtonOn(panel->gasButton);
    s = ButtonOn(panel->brakeButton);
    a = ButtonOn(panel->leftButton);
    d = ButtonOn(panel->rightButton);
    stop = ButtonOn(panel->handbrakeButton);
    if (panel->steeringWheel) wheel = panel->steeringWheel->GetComponent<SteeringWheel>();
  }
  // This is static, so a false left by an earlier scene would otherwise carry over.
  enableInput = true;
  // The settings are read only here; a later change waits for the next first frame. With auto gas
  // on, the vehicle sets off cruising.
  autoGas_ = MyGameSaver::CAutoGas() != 0;
  cruising_ = autoGas_;
  maxTilt_ = SteeringWheel::MaxTiltFor(MyGameSaver::CCarSens());
}

void MyCarInput::OnDestroy() {
  // The values are static and outlive this object, so a held pedal would otherwise stay pressed
  // for their readers.
  x = 0.0f;
  y = 0.0f;
  h = 0.0f;
}

float MyCarInput::Steering() const {
  switch (CurrentSteeringPreset()) {
    case SteeringPreset::Wheel:
      return wheel ? wheel->value() : 0.0f;
    case SteeringPreset::Tilt:
      // This may pass 1, for example 45 degrees with a maximum of 30 gives 1.5; OnFrame clamps it.
      return fc::DeviceTilt::WheelAngle() / maxTilt_;
    case SteeringPreset::Buttons:
      break;
  }
  // Left and right held equally cancel out to 0.
  return InputOf(d) - InputOf(a);
}

float MyCarInput::Pedals() {
  float gas = InputOf(w);
  const float brake = InputOf(s);
  if (autoGas_) {
    // The brake is tested first, so it wins when both pedals are down. Cruising gives 1; braking
    // fully ends it and gives -1; releasing the brake gives 0, and the vehicle coasts until gas is
    // pressed again.
    if (brake > 0.0f)
      cruising_ = false;
    else if (gas > 0.0f)
      cruising_ = true;
    if (cruising_) gas = 1.0f;
  }
  return gas - brake;
}

void MyCarInput::OnFrame() {
  if (enableInput) {
    x = std::clamp(Steering(), -1.0f, 1.0f);
    y = std::clamp(Pedals(), -1.0f, 1.0f);
    h = std::clamp(InputOf(stop), 0.0f, 1.0f);
  } else {
    // Steering and pedals are zeroed, not held, so nothing keeps driving on the last input.
    x = 0.0f;
    y = 0.0f;
  }
}

}  // namespace game
