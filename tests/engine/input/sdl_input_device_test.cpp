#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/input/sdl_input_device.hpp"
#include "engine/input/touch_pad.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace fc::test {
namespace {

using Kind = KeyBindings::Binding::Kind;

// Feeds hand-made SDL events, as the window would drain them, on a 960x540 screen: half the reference
// size, so every pixel is two touch units.
class SdlInputDeviceTest : public UiTest {
 protected:
  SdlInputDeviceTest() {
    KeyBindings keys;
    keys.Add("Space", {Kind::Button, "AttackButton"});
    keys.Add("Pad A", {Kind::Button, "TakeButton"});
    keys.AddStick("Left X", {"Horizontal", 1.0f});
    device = std::make_unique<SdlInputDevice>(engine, std::move(keys));
    device->SetScreenSize(960, 540);
  }
  ~SdlInputDeviceTest() override { TouchControls::ClearOverrides(); }

  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.xrel = x - lastX;
      e.motion.yrel = y - lastY;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    lastX = x;
    lastY = y;
    device->HandleEvent(&e);
  }
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    device->HandleEvent(&e);
  }
  void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    device->HandleEvent(&e);
  }

  std::unique_ptr<SdlInputDevice> device;
  int lastX = 0;
  int lastY = 0;
};

TEST_F(SdlInputDeviceTest, TheLeftMouseButtonIsATouchInReferenceUnits) {
  int clicks = 0;
  CountingButton("Play", {1000, 600}, {200, 100}, &clicks);
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 300);
  EXPECT_EQ(events->pointerCount(), 1);
  Mouse(SDL_MOUSEMOTION, 510, 300);
  Mouse(SDL_MOUSEBUTTONUP, 510, 300);
  EXPECT_EQ(clicks, 1);
  // The right button is no touch, and a touch screen's copy of a finger as a mouse is ignored.
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONUP, 500, 300, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEBUTTONUP, 500, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(clicks, 1);
  // Off the button, the press and release click nothing.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputDeviceTest, EachFingerIsItsOwnTouch) {
  Button* gas = Widget("gas", {1700, 900}, {200, 200})->AddComponent<Button>();
  Button* left = Widget("left", {200, 900}, {200, 200})->AddComponent<Button>();
  // Finger positions are fractions of the window.
  Finger(SDL_FINGERDOWN, 77, 1700.0f / 1920.0f, 900.0f / 1080.0f);
  Finger(SDL_FINGERDOWN, 78, 200.0f / 1920.0f, 900.0f / 1080.0f);
  EXPECT_TRUE(gas->isPressed());
  EXPECT_TRUE(left->isPressed());
  Finger(SDL_FINGERUP, 78, 200.0f / 1920.0f, 900.0f / 1080.0f);
  EXPECT_TRUE(gas->isPressed());
  EXPECT_FALSE(left->isPressed());
  // Losing focus lifts every touch.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  device->HandleEvent(&focus);
  EXPECT_FALSE(gas->isPressed());
  EXPECT_EQ(events->pointerCount(), 0);
}

TEST_F(SdlInputDeviceTest, KeysAndGamepadGoThroughTheBindings) {
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  // The key's auto-repeat while held changes nothing; the release does.
  Key(SDL_KEYDOWN, SDLK_SPACE, 1);
  Key(SDL_KEYUP, SDLK_SPACE);
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("AttackButton"));

  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  device->HandleEvent(&pad);
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButton("TakeButton"));

  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  stick.caxis.value = -32768;
  device->HandleEvent(&stick);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), -1.0f);
  stick.caxis.value = 1000;  // inside the dead zone
  device->HandleEvent(&stick);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputDeviceTest, RightDragMovesTheLookPadAxesEveryFrame) {
  std::string error;
  // Set up as the game's file does: a drag on the right button for MouseX/MouseY.
  const std::string file =
      (std::filesystem::temp_directory_path() /
       ("fc_drag_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json"))
          .string();
  std::ofstream(file)
      << R"({"mouseDrag": {"button": "Right", "axes": [{"horizontal": "MouseX", "vertical": "MouseY", "scale": 1}]}})";
  ASSERT_TRUE(device->bindings().Load(file, error)) << error;
  std::filesystem::remove(file);

  Mouse(SDL_MOUSEMOTION, 100, 100);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEMOTION, 110, 95);
  device->BeginFrame();
  // Ten pixels right and five up on a half-size screen are 20 and 10 reference units.
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), 20.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseY"), 10.0f);
  EXPECT_EQ(events->pointerCount(), 0);
  device->BeginFrame();
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), 0.0f);
  Mouse(SDL_MOUSEBUTTONUP, 110, 95, SDL_BUTTON_RIGHT);
  EXPECT_EQ(TouchControlsSystem::Of(engine).axisOverrides.count("MouseX"), 0u);
}

TEST(SdlInputDeviceNames, KeyNamesAreSdlsAndThePadsWithoutRegardToCase) {
  for (const char* name :
       {"Space", "space", "W", "Left", "Left Shift", "F3", "Pad A", "pad dpup", "Pad RightTrigger"})
    EXPECT_TRUE(SdlInputDevice::IsKeyName(name)) << name;
  for (const char* name : {"", "Jump", "Pad Z"}) EXPECT_FALSE(SdlInputDevice::IsKeyName(name)) << name;
}

}  // namespace
}  // namespace fc::test
