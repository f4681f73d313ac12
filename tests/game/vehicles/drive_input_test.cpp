#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/device_tilt.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/game_fixture.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/vehicles/drive_button.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/my_car_input.hpp"
#include "game/vehicles/steering_wheel.hpp"

namespace game::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A drive panel with its five buttons and a MyCarInput, as the HUD's drive control set holds them.
class DriveInputTest : public GameTest {
 protected:
  DriveInputTest() {
    MyCarInput::x = MyCarInput::y = MyCarInput::h = 0.0f;
    MyCarInput::enableInput = true;
    fc::DeviceTilt::available = false;
    fc::DeviceTilt::acceleration = glm::vec3(0.0f);
  }
  ~DriveInputTest() override { fc::DeviceTilt::available = false; }

  void BuildPanel() {
    fc::GameObject* panelObject = engine.CreateObject("DriveButtonsPanel");
    auto* panel = panelObject->AddComponent<DriveButtonsPanel>();
    gas = AddButton("gasButton", false);
    brake = AddButton("brakeButton", false);
    left = AddButton("leftButton", true);
    right = AddButton("rightButton", true);
    handbrake = AddButton("handbrakeButton", false);
    panel->gasButton = &gas->gameObject();
    panel->brakeButton = &brake->gameObject();
    panel->leftButton = &left->gameObject();
    panel->rightButton = &right->gameObject();
    panel->handbrakeButton = &handbrake->gameObject();
    engine.CreateObject("CarInput")->AddComponent<MyCarInput>();
  }

  DriveButton* AddButton(const char* name, bool steering) {
    auto* button = engine.CreateObject(name)->AddComponent<DriveButton>();
    button->btnLR = steering;
    return button;
  }

  // Holds the button until its input reaches 1; the number of frames it took.
  int FramesToFull(DriveButton& button) {
    button.Press();
    int frames = 0;
    while (button.input < 1.0f && frames < 1000) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  DriveButton* gas = nullptr;
  DriveButton* brake = nullptr;
  DriveButton* left = nullptr;
  DriveButton* right = nullptr;
  DriveButton* handbrake = nullptr;
};

TEST_F(DriveInputTest, ButtonsRampUpAtTheirRate) {
  struct Case {
    bool steering;
    int carSens;
    double seconds;  // from rest to full
  };
  const Case cases[] = {
      {false, 5, 0.2}, {false, 1, 0.2}, {true, 5, 1.0}, {true, 10, 0.5}, {true, 1, 5.0},
  };
  for (const Case& c : cases) {
    MyGameSaver::SetCCarSens(c.carSens);
    DriveButton* button = AddButton("Button", c.steering);
    Frames(1);  // first frame: the steering rate is read from the setting
    int frames = FramesToFull(*button);
    // One frame either way for the rounding of the ramp to whole frames.
    EXPECT_NEAR(frames * kStep, c.seconds, 1.01 * kStep)
        << "steering " << c.steering << " sens " << c.carSens;
    engine.Destroy(&button->gameObject());
  }
}

TEST_F(DriveInputTest, ReleasedButtonFallsBackInAFifthOfASecond) {
  MyGameSaver::SetCCarSens(1);
  for (bool steering : {false, true}) {
    DriveButton* button = AddButton("Button", steering);
    Frames(1);
    FramesToFull(*button);
    button->Release();
    Frames(11);
    EXPECT_GT(button->input, 0.0f);
    Frames(2);
    EXPECT_EQ(button->input, 0.0f);
    // It stays at 0 and never goes below.
    Frames(30);
    EXPECT_EQ(button->input, 0.0f);
  }
}

TEST_F(DriveInputTest, OppositeButtonsCancelOut) {
  BuildPanel();
  Frames(1);
  left->Press();
  right->Press();
  gas->Press();
  brake->Press();
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ASSERT_EQ(MyCarInput::x, 0.0f) << "frame " << i;
    ASSERT_EQ(MyCarInput::y, 0.0f) << "frame " << i;
  }
  // Letting go of the brake while still on the gas gives full gas within 0.2 s.
  brake->Release();
  Seconds(0.2 + kStep);
  EXPECT_EQ(MyCarInput::y, 1.0f);
  right->Release();
  Seconds(0.25);
  EXPECT_EQ(MyCarInput::x, -1.0f);
}

TEST_F(DriveInputTest, BrakeGivesNegativePedalAndHandbrakeStaysInRange) {
  BuildPanel();
  Frames(1);
  brake->Press();
  handbrake->Press();
  Seconds(0.5);
  EXPECT_EQ(MyCarInput::y, -1.0f);
  EXPECT_EQ(MyCarInput::h, 1.0f);
  handbrake->Release();
  Seconds(0.5);
  EXPECT_EQ(MyCarInput::h, 0.0f);
}

TEST_F(DriveInputTest, ClosedGateZeroesSteeringAndPedalsButKeepsHandbrake) {
  BuildPanel();
  Frames(1);
  left->Press();
  gas->Press();
  handbrake->Press();
  Seconds(1.1);
  ASSERT_EQ(MyCarInput::h, 1.0f);
  MyCarInput::enableInput = false;
  handbrake->Release();
  Seconds(0.5);
  EXPECT_EQ(MyCarInput::x, 0.0f);
  EXPECT_EQ(MyCarInput::y, 0.0f);
  EXPECT_EQ(MyCarInput::h, 1.0f);
}

TEST_F(DriveInputTest, FirstFrameOpensTheGateAgain) {
  MyCarInput::enableInput = false;
  BuildPanel();
  Frames(1);
  EXPECT_TRUE(MyCarInput::enableInput);
}

TEST_F(DriveInputTest, ALeftWorldLeavesNoPedalHeld) {
  BuildPanel();
  Frames(1);
  gas->Press();
  left->Press();
  handbrake->Press();
  Seconds(1.1);
  ASSERT_EQ(MyCarInput::y, 1.0f);
  engine.NewEmptyScene("Next");
  Frames(1);
  EXPECT_EQ(MyCarInput::x, 0.0f);
  EXPECT_EQ(MyCarInput::y, 0.0f);
  EXPECT_EQ(MyCarInput::h, 0.0f);
}

TEST_F(DriveInputTest, WithoutAPanelTheValuesReadZero) {
  DriveButtonsPanel::driveButtonsPanel = nullptr;
  MyCarInput::x = 0.5f;
  MyCarInput::y = -0.5f;
  MyCarInput::h = 1.0f;
  engine.CreateObject("CarInput")->AddComponent<MyCarInput>();
  Frames(2);
  EXPECT_EQ(MyCarInput::x, 0.0f);
  EXPECT_EQ(MyCarInput::y, 0.0f);
  EXPECT_EQ(MyCarInput::h, 0.0f);
}

// The HUD's drive panel: a touch on a button on screen reaches the drive values.
TEST_F(DriveInputTest, TouchesOnTheDrivePanelReachTheDriveValues) {
  fc::GameObject* hud = engine.Instantiate(engine.resources().GetTemplate("HUD"));
  ASSERT_NE(hud, nullptr) << engine.resources().lastError().message;
  fc::Transform* panel = hud->transform().Find("panelMain/DriveButtonsPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(DriveButtonsPanel::driveButtonsPanel.get(),
            panel->gameObject().GetComponent<DriveButtonsPanel>());
  DriveButtonsPanel& buttons = *DriveButtonsPanel::driveButtonsPanel;
  for (auto* b : {&buttons.gasButton, &buttons.brakeButton, &buttons.leftButton, &buttons.rightButton,
                  &buttons.handbrakeButton}) {
    ASSERT_TRUE(*b);
    auto* button = (*b)->GetComponent<DriveButton>();
    ASSERT_NE(button, nullptr) << (*b)->name;
    EXPECT_EQ(button->btnLR, b == &buttons.leftButton || b == &buttons.rightButton) << (*b)->name;
  }
  Frames(1);
  // As after the intro: its panels gone, the other vehicle's controls switched off, the driving HUD on.
  for (const char* cover : {"panelStart", "panelBg"})
    hud->transform().Find(cover)->gameObject().SetActive(false);
  hud->GetComponent<MyGUIManager>()->ShowCarController();
  hud->transform().Find("panelMain")->gameObject().SetActive(true);
  fc::EventSystem& touches = fc::EventSystem::Of(engine);
  ASSERT_TRUE(touches.PressWidget(*buttons.gasButton));
  ASSERT_TRUE(touches.PressWidget(*buttons.rightButton));
  Seconds(1.1);
  EXPECT_EQ(MyCarInput::y, 1.0f);
  EXPECT_EQ(MyCarInput::x, 1.0f);
  touches.ReleaseWidget(*buttons.gasButton);
  ASSERT_TRUE(touches.PressWidget(*buttons.handbrakeButton));
  Seconds(0.3);
  EXPECT_EQ(MyCarInput::y, 0.0f);
  EXPECT_EQ(MyCarInput::h, 1.0f);
}

// Auto-accelerate holds the gas from the start; the brake lets go of it until the gas is touched again.
TEST_F(DriveInputTest, AutoAccelerateHoldsTheGasUntilTheBrake) {
  MyGameSaver::SetCAutoGas(1);
  BuildPanel();
  Frames(1);
  struct Step {
    bool gas, brake;
    float pedals;  // after half a second of it
  };
  const Step steps[] = {
      {false, false, 1.0f},  // nothing touched: full gas
      {false, true, -1.0f},  // the brake brakes
      {false, false, 0.0f},  // and let go, the truck rolls on its own
      {true, false, 1.0f},   // a touch of gas
      {false, false, 1.0f},  // holds it again
  };
  for (const Step& st : steps) {
    st.gas ? gas->Press() : gas->Release();
    st.brake ? brake->Press() : brake->Release();
    Seconds(0.5);
    EXPECT_EQ(MyCarInput::y, st.pedals) << "gas " << st.gas << " brake " << st.brake;
  }
  // Off, nothing touched is no gas.
  MyGameSaver::SetCAutoGas(0);
  engine.NewEmptyScene("Test");
  BuildPanel();
  Seconds(0.5);
  EXPECT_EQ(MyCarInput::y, 0.0f);
}

TEST_F(DriveInputTest, TheSteeringPresetDecidesWhatSteers) {
  const float g = 9.81f;
  const float half = std::sqrt(0.5f) * g;  // 45 degrees
  struct Case {
    int preset;
    bool accelerometer;
    glm::vec3 acceleration;
    bool rightHeld;
    float wheelAngle;
    float steering;
    const char* what;
  };
  const Case cases[] = {
      {0, true, {half, half, 0}, true, 60, 1.0f, "buttons: the right button, not the tilt or the wheel"},
      {1, false, {0, 0, 0}, true, 60, 0.5f, "wheel: half of its 120 degrees"},
      {1, false, {0, 0, 0}, false, -200, -1.0f, "wheel: past full lock reads full lock"},
      {2, true, {g, 0, 0}, true, 0, 0.0f, "tilt: held level"},
      {2, true, {g * std::cos(0.2618f), g * std::sin(0.2618f), 0}, false, 0, 0.5f, "tilt: 15 of 30 degrees"},
      {2, true, {-half, -half, 0}, false, 0, 1.0f, "tilt: turned the other way round, past full lock"},
      {2, false, {half, half, 0}, true, 0, 1.0f, "tilt without an accelerometer is the buttons"},
      {7, false, {0, 0, 0}, true, 0, 1.0f, "an unknown preset is the buttons"},
  };
  for (const Case& c : cases) {
    MyGameSaver::SetCSteering(c.preset);
    MyGameSaver::SetCCarSens(5);
    fc::DeviceTilt::available = c.accelerometer;
    fc::DeviceTilt::acceleration = c.acceleration;
    BuildPanel();
    auto* wheel = engine.CreateObject("steeringWheel")->AddComponent<SteeringWheel>();
    DriveButtonsPanel::driveButtonsPanel->steeringWheel = &wheel->gameObject();
    Frames(1);
    wheel->angle = std::clamp(c.wheelAngle, -wheel->maxAngle, wheel->maxAngle);
    wheel->held = true;
    if (c.rightHeld) right->Press();
    Seconds(1.1);
    EXPECT_NEAR(MyCarInput::x, c.steering, 1e-3f) << c.what;
    engine.NewEmptyScene("Test");
  }
}

// The wheel turns as the finger goes round its centre, stops at full lock and springs back when let go.
TEST_F(DriveInputTest, TheWheelFollowsTheFingerRoundItsCentre) {
  MyGameSaver::SetCCarSens(5);
  auto* wheel = engine.CreateObject("steeringWheel")->AddComponent<SteeringWheel>();
  Frames(1);
  ASSERT_EQ(wheel->maxAngle, 120.0f);
  const glm::vec2 centre = fc::EventSystem::TouchCentre(wheel->gameObject());
  auto at = [&](float degrees) {  // clockwise from the top, y down
    const float r = glm::radians(degrees);
    return centre + 100.0f * glm::vec2(std::sin(r), -std::cos(r));
  };
  fc::PointerEvent touch;
  touch.position = at(0);
  wheel->OnPointerDown(touch);
  for (float d = 10; d <= 90; d += 10) {
    touch.position = at(d);
    wheel->OnDrag(touch);
  }
  EXPECT_NEAR(wheel->angle, 90.0f, 1e-3f);
  EXPECT_NEAR(wheel->value(), 0.75f, 1e-4f);
  // On round past full lock: it stops there, and turning back counts from where the finger is.
  for (float d = 100; d <= 270; d += 10) {
    touch.position = at(d);
    wheel->OnDrag(touch);
  }
  EXPECT_EQ(wheel->angle, 120.0f);
  touch.position = at(240);
  wheel->OnDrag(touch);
  EXPECT_NEAR(wheel->angle, 90.0f, 1e-3f);
  // Through the centre: no jump.
  touch.position = centre + glm::vec2(1, 1);
  wheel->OnDrag(touch);
  EXPECT_NEAR(wheel->angle, 90.0f, 1e-3f);
  Seconds(0.5);
  EXPECT_NEAR(wheel->angle, 90.0f, 1e-3f) << "a held wheel stays where it is";
  wheel->OnPointerUp(touch);
  Seconds(90.0 / SteeringWheel::kReturnRate + 2 * kStep);
  EXPECT_EQ(wheel->angle, 0.0f);
}

TEST_F(DriveInputTest, SensitivityShortensTheTurnForFullLock) {
  struct Case {
    int carSens;
    float wheel, tilt;
  };
  for (const Case& c :
       {Case{1, 184, 46}, Case{5, 120, 30}, Case{10, 40, 10}, Case{0, 184, 46}, Case{11, 40, 10}}) {
    EXPECT_EQ(SteeringWheel::MaxAngleFor(c.carSens), c.wheel) << c.carSens;
    EXPECT_EQ(SteeringWheel::MaxTiltFor(c.carSens), c.tilt) << c.carSens;
  }
}

}  // namespace
}  // namespace game::test
