#include "game/vehicles/my_car_input.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/vehicles/drive_button.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"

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
      .Field("stop", &MyCarInput::stop);
}

void MyCarInput::OnFirstFrame() {
  // The drive panel registers itself when the world scene is created, before any first frame.
  if (DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get()) {
    w = ButtonOn(panel->gasButton);
    s = ButtonOn(panel->brakeButton);
    a = ButtonOn(panel->leftButton);
    d = ButtonOn(panel->rightButton);
    stop = ButtonOn(panel->handbrakeButton);
  }
  enableInput = true;
}

void MyCarInput::OnFrame() {
  if (enableInput) {
    x = std::clamp(InputOf(d) - InputOf(a), -1.0f, 1.0f);
    y = std::clamp(InputOf(w) - InputOf(s), -1.0f, 1.0f);
    h = std::clamp(InputOf(stop), 0.0f, 1.0f);
  } else {
    x = 0.0f;
    y = 0.0f;
  }
}

}  // namespace game
