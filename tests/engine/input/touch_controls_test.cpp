/*
 * Presses, drags and releases simulated fingers on touch buttons, joysticks and pads, then checks
 * what game code reads back by control or axis name. Input goes in between frames and Frames()
 * runs the engine, so a button press becomes readable in the next frame, while taking a control
 * out changes the readings at once. Positions are screen pixels with y growing downward, and the
 * axes turn that round so that up is positive. The later tests feed the same readings from
 * overrides, from controls loaded as JSON and from scenario commands.
 */
#include <string>
#include <vector>

#include "engine/input/scenario_input.hpp"
#include "engine/input/touch_button.hpp"
#include "engine/input/touch_joystick.hpp"
#include "engine/input/touch_pad.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace fc::test {
namespace {

// Reads the controls from inside a frame, as game components do.
struct Reader : Component {
  // One entry is added per frame, so the index in these lists is the frame number since the last
  // clear.
  std::vector<bool> downs;
  std::vector<bool> helds;
  void OnFrame() {
    downs.push_back(TouchControls::GetButtonDown("AttackButton"));
    helds.push_back(TouchControls::GetButton("AttackButton"));
  }
};

class TouchControlsTest : public UiTest {
 protected:
  // The one name serves as both the widget's object name and the control's lookup name, so tests
  // can pass it straight to TouchControls.
  TouchButton* MakeButton(const std::string& name, glm::vec2 centre) {
    auto* b = Widget(name, centre, {150, 150})->AddComponent<TouchButton>();
    b->controlName = name;
    return b;
  }
  // With a radius of 100, the finger's pixel offset from the centre reads directly as a
  // percentage: 50 pixels give 0.5. The tests address this control as "Joystick", the name of its
  // object.
  TouchJoystick* MakeJoystick(glm::vec2 centre) {
    GameObject* go = Widget("Joystick", centre, {300, 300});
    auto* j = go->AddComponent<TouchJoystick>();
    j->radius = 100;
    j->knob = Widget("Knob", centre, {80, 80}, go);
    return j;
  }
  // The pad covers x 1000 to 1800 and y 100 to 700, clear of the joystick and the attack button
  // placed at y 800. Sensitivity 0.5 halves the pixels moved, so a drag of 20 reads as 10.
  TouchPad* MakePad(const std::string& x, const std::string& y) {
    auto* p = Widget("Pad", {1400, 400}, {800, 600})->AddComponent<TouchPad>();
    p->horizontalAxisName = x;
    p->verticalAxisName = y;
    p->sensitivity = 0.5f;
    return p;
  }
};

TEST_F(TouchControlsTest, ButtonIsHeldWhileTouchedAndDownInTheOneFrameAfterThePress) {
  TouchButton* attack = MakeButton("AttackButton", {1700, 800});
  auto* reader = engine.CreateObject("Reader")->AddComponent<Reader>();
  Frames(1);

  EXPECT_TRUE(events->PressWidget(attack->gameObject()));
  // The frame's values were taken already; the press shows from the next frame on.
  EXPECT_FALSE(TouchControls::GetButton("AttackButton"));
  Frames(3);
  events->ReleaseWidget(attack->gameObject());
  Frames(2);
  // Six entries: one frame before the press, three with the finger down and two after the release.
  // The down flag is set in the second frame alone, the held flag in the second to fourth.
  EXPECT_EQ(reader->downs, (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(reader->helds, (std::vector<bool>{false, true, true, true, false, false}));

  // A tap between two frames still counts as a press for one frame.
  reader->downs.clear();
  reader->helds.clear();
  // Press and release both happen before the next frame runs, so a button that looked just at the
  // finger's present state would miss the tap.
  EXPECT_TRUE(events->ClickWidget(attack->gameObject()));
  Frames(2);
  EXPECT_EQ(reader->downs, (std::vector<bool>{true, false}));
  EXPECT_EQ(reader->helds, (std::vector<bool>{true, false}));
}

TEST_F(TouchControlsTest, JoystickGivesHorizontalAndVerticalInsideTheUnitCircle) {
  TouchJoystick* stick = MakeJoystick({300, 800});
  // The finger lands 50 pixels right of the centre at x 300, and 50 / 100 gives 0.5 without any
  // drag.
  events->PointerDown(1, {350, 800});
  Frames(1);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  // Dragged up and far to the left, past the rim: screen up is positive, the length stays 1.
  events->PointerMove(1, {0, 500});
  Frames(1);
  // The finger is 300 left of and 300 above the centre, about 424 pixels away. Cut back to length
  // 1 that is (-0.7071, 0.7071); limiting the two axes separately would give -1 and 1.
  EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), -0.7071f, 1e-3);
  EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 0.7071f, 1e-3);
  // The knob is held to the same circle, so it sits at -0.7071 * 100 and not under the finger at
  // -300.
  EXPECT_NEAR(stick->knob->GetComponent<RectTransform>()->anchoredPosition.x, -70.71f, 1e-2);
  events->PointerUp(1, {0, 500});
  Frames(1);
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  // Letting go must bring the knob back to the centre as well as zero the axes.
  EXPECT_EQ(stick->knob->GetComponent<RectTransform>()->anchoredPosition.x, 0.0f);
}

TEST_F(TouchControlsTest, TouchPadGivesTheFramesMovementUnderItsDataNames) {
  MakePad("MouseX", "MouseY");
  events->PointerDown(3, {1400, 400});
  events->PointerMove(3, {1410, 400});
  events->PointerMove(3, {1420, 390});
  Frames(1);
  // The two moves made before the frame add up: 20 pixels across times 0.5 is 10. Ten pixels up
  // the screen, from 400 to 390, give +5.
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), 10.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseY"), 5.0f);
  // Axis names must match exactly; the spelling with a space is a different axis, and nothing
  // feeds it here.
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  // Held still, the pad reads 0.
  Frames(1);
  EXPECT_EQ(TouchControls::GetAxis("MouseX"), 0.0f);
  events->PointerMove(3, {1400, 400});
  Frames(1);
  // Movement counts from the finger's last place, 1420, and not from where the touch began.
  // Measured from the start at 1400 this would read 0.
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), -10.0f);
}

// Three fingers with their own pointer ids work three controls at once, and lifting one must leave
// the others as they were.
TEST_F(TouchControlsTest, SteeringWhileHoldingAButton) {
  MakeJoystick({300, 800});
  MakeButton("AttackButton", {1700, 800});
  MakePad("Mouse X", "Mouse Y");
  events->PointerDown(1, {1700, 800});
  // 100 pixels above the joystick's centre is exactly its radius, hence a Vertical of 1.
  events->PointerDown(2, {300, 700});
  events->PointerDown(4, {1200, 300});
  events->PointerMove(4, {1220, 300});
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 10.0f);
  events->PointerUp(2, {300, 700});
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
}

// Each way of taking a control out: it reads released and zero while out, and a held control that is
// taken out stays released when it comes back, until a new touch.
struct OutCase {
  // Used as the test's name suffix, so it has to be unique and made of letters and digits.
  const char* name;
  // Plain function pointers: the lambdas given for these cannot capture anything and work just
  // from the control passed in.
  void (*takeOut)(TouchControl& c);
  void (*bringBack)(TouchControl& c);
  // Whether the control's Image still reports itself enabled while the control is out. Hiding
  // switches the Image off; an inactive object leaves that flag alone, so it expects true.
  bool drawn;
};

class ControlOutTest : public TouchControlsTest, public ::testing::WithParamInterface<OutCase> {};

TEST_P(ControlOutTest, ReadsReleasedAndZero) {
  const OutCase& c = GetParam();
  TouchButton* take = MakeButton("TakeButton", {1500, 600});
  TouchJoystick* stick = MakeJoystick({300, 800});
  events->PointerDown(1, {1500, 600});
  events->PointerDown(2, {400, 800});
  Frames(1);
  // These must hold first, or the released and zero checks below would pass without the controls
  // ever having been touched.
  ASSERT_TRUE(TouchControls::GetButton("TakeButton"));
  ASSERT_GT(TouchControls::GetAxis("Horizontal"), 0.0f);

  c.takeOut(*take);
  c.takeOut(*stick);
  // No frame runs between taking out and reading: the controls must go quiet at once, unlike a
  // press, which waits for the next frame.
  EXPECT_FALSE(TouchControls::GetButton("TakeButton"));
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("TakeButton"));
  EXPECT_FALSE(TouchControls::GetButtonDown("TakeButton"));
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(take->gameObject().GetComponent<Image>()->enabled(), c.drawn);
  // A new touch on it does nothing while it is out.
  events->PointerUp(1, {1500, 600});
  events->PointerDown(1, {1500, 600});
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("TakeButton"));

  c.bringBack(*take);
  c.bringBack(*stick);
  Frames(1);
  EXPECT_TRUE(take->gameObject().GetComponent<Image>()->enabled());
  // Both fingers are still down at this point, finger 1 over the button and finger 2 on the
  // joystick since before it went out. Neither touch may come back to life.
  EXPECT_FALSE(TouchControls::GetButton("TakeButton"));
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  events->PointerUp(1, {1500, 600});
  events->PointerDown(1, {1500, 600});
  Frames(1);
  // Lifting and touching again is what revives the button, and it counts as a fresh press.
  EXPECT_TRUE(TouchControls::GetButtonDown("TakeButton"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlOutTest,
    ::testing::Values(
        OutCase{"Hidden", [](TouchControl& c) { TouchControls::SetControlVisible(c.controlName, false); },
                [](TouchControl& c) { TouchControls::SetControlVisible(c.controlName, true); }, false},
        OutCase{"Deactivated",
                [](TouchControl& c) { TouchControls::SetControlActivated(c.controlName, false); },
                [](TouchControl& c) { TouchControls::SetControlActivated(c.controlName, true); }, true},
        OutCase{"ObjectInactive", [](TouchControl& c) { c.gameObject().SetActive(false); },
                [](TouchControl& c) { c.gameObject().SetActive(true); }, true}),
    [](const ::testing::TestParamInfo<OutCase>& p) { return std::string(p.param.name); });

// The smaller button lies over a 300 by 300 one that counts its clicks, so the count tells which
// of the two took a tap.
TEST_F(TouchControlsTest, HiddenControlLetsTapsThroughAndRestoresOnlyItsOwnLook) {
  int below = 0;
  CountingButton("Below", {1500, 600}, {300, 300}, &below);
  TouchButton* take = MakeButton("TakeButton", {1500, 600});
  GameObject* glow = Widget("Glow", {1500, 600}, {50, 50}, &take->gameObject());
  // Switched off before the parent is hidden. Showing the parent again must not turn on an Image
  // that was already off.
  glow->GetComponent<Image>()->SetEnabled(false);

  TouchControls::SetControlVisible("TakeButton", false);
  EXPECT_TRUE(events->Tap({1500, 600}));
  EXPECT_EQ(below, 1);
  TouchControls::SetControlVisible("TakeButton", true);
  EXPECT_TRUE(take->gameObject().GetComponent<Image>()->enabled());
  EXPECT_FALSE(glow->GetComponent<Image>()->enabled());
  EXPECT_TRUE(events->Tap({1500, 600}));
  EXPECT_EQ(below, 1);
}

TEST_F(TouchControlsTest, OverridesStandInForFingersAndRespectTheGate) {
  // No control of these names: the overrides read as set (keyboard play).
  TouchControls::SetAxisOverride("Vertical", 0.75f);
  TouchControls::SetButtonOverride("LadderWButton", true);
  // A button override waits for the next frame just as a finger's press does, so the down flag
  // gets its one frame.
  EXPECT_FALSE(TouchControls::GetButton("LadderWButton"));
  Frames(1);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.75f);
  EXPECT_TRUE(TouchControls::GetButtonDown("LadderWButton"));
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButtonDown("LadderWButton"));
  EXPECT_TRUE(TouchControls::GetButton("LadderWButton"));
  TouchControls::SetButtonOverride("LadderWButton", false);
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("LadderWButton"));

  // With a control of that name, the override reads only while the control is live.
  MakeJoystick({300, 800});
  MakeButton("AttackButton", {1700, 800});
  TouchControls::SetButtonOverride("AttackButton", true);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.75f);
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  TouchControls::SetControlVisible("Joystick", false);
  TouchControls::SetControlActivated("AttackButton", false);
  // The overrides are still set; taking the controls out silences them at once, without a frame in
  // between.
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(TouchControls::GetButton("AttackButton"));
  TouchControls::SetControlVisible("Joystick", true);
  TouchControls::ClearAxisOverride("Vertical");
  // The joystick is live again but has no finger on it, so without the override it reads 0.
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);

  // Unknown names read as zero or released, and hiding an unknown control is accepted quietly.
  EXPECT_EQ(TouchControls::GetAxis("NoSuchAxis"), 0.0f);
  EXPECT_FALSE(TouchControls::GetButton("NoSuchButton"));
  EXPECT_FALSE(TouchControls::GetButtonDown("NoSuchButton"));
  TouchControls::SetControlVisible("NoSuchButton", false);
}

TEST_F(TouchControlsTest, ControlsLoadFromDataAndCanStartHidden) {
  // The anchors from 0 to 1 with a zero sizeDelta stretch Look over its whole parent. Its Image
  // has alpha 0, yet it still has to receive touches.
  engine.resources().AddTemplateJson("Controls", R"({
    "name": "Controls",
    "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Take", "components": [
         {"type": "RectTransform", "sizeDelta": [100, 100]},
         {"type": "Image"},
         {"type": "TouchButton", "controlName": "TakeButton", "visible": false}]},
      {"name": "Look", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": [1, 1, 1, 0]},
         {"type": "TouchPad", "horizontalAxisName": "MouseX", "verticalAxisName": "MouseY",
          "sensitivity": 2}]}]
  })");
  GameObject* root = engine.Instantiate(engine.resources().GetTemplate("Controls"));
  ASSERT_NE(root, nullptr);
  GameObject& take = root->transform().Find("Take")->gameObject();
  // The "visible" value from the data has taken effect by the time Instantiate returns, before a
  // frame has run.
  EXPECT_FALSE(take.GetComponent<Image>()->enabled());
  // The hidden button lets the tap through to the pad behind it.
  events->PointerDown(1, {960, 540});
  events->PointerMove(1, {961, 540});
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("TakeButton"));
  // One pixel of movement times the sensitivity of 2 from the data.
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), 2.0f);
  EXPECT_TRUE(root->transform().Find("Look")->gameObject().GetComponent<TouchPad>()->touched());
}

// A command that cannot reach its widget returns a sentence naming the obstacle and delivers no
// click, which is why the count stays at 1 through the failures.
TEST_F(TouchControlsTest, ScenarioCommandsSayWhyAWidgetWasNotReached) {
  int clicks = 0;
  Button* play = CountingButton("btnPlay", {960, 540}, {200, 100}, &clicks);
  EXPECT_EQ(ScenarioInput::Click(engine, play->gameObject()), "");
  EXPECT_EQ(clicks, 1);
  GameObject* cover = Widget("panelFade", {960, 540}, {1920, 1080});
  EXPECT_EQ(ScenarioInput::Click(engine, play->gameObject()),
            "the tap reached panelFade at (960,540), which takes no taps now");
  // The cover goes first, so that the next message is about the button itself and not about what
  // lies over it.
  cover->SetActive(false);
  play->gameObject().SetActive(false);
  EXPECT_EQ(ScenarioInput::Click(engine, play->gameObject()), "btnPlay is not active");
  EXPECT_EQ(ScenarioInput::Press(engine, play->gameObject(), false), "btnPlay is not held");
  EXPECT_EQ(clicks, 1);

  TouchButton* attack = MakeButton("AttackButton", {1700, 800});
  EXPECT_EQ(ScenarioInput::Press(engine, attack->gameObject(), true), "");
  // There is no joystick in this scene, so the axis reads the commanded value directly.
  EXPECT_EQ(ScenarioInput::Axis(engine, "Horizontal", -1.0f), "");
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButtonDown("AttackButton"));
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(ScenarioInput::Press(engine, attack->gameObject(), false), "");
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("AttackButton"));
}

}  // namespace
}  // namespace fc::test
