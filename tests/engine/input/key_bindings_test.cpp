/*
 * Checks how KeyBindings turns key presses, stick positions and mouse drags into the axis
 * overrides, button states and widget touches that the game reads through TouchControls and the
 * UI. A press or release goes in through Apply, which consults the moves and captures of KeyRemap
 * and any navigable panel on screen before the key's own bindings, and gives back an empty string
 * or the reason why nothing happened. Axes change at once, while buttons need a frame to run
 * before they can be read. The tests also load binding files, good and bad, and finish with the
 * game's own.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/key_bindings.hpp"
#include "engine/input/key_remap.hpp"
#include "engine/input/touch_button.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/navigation_group.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace fc::test {
namespace {

using Kind = KeyBindings::Binding::Kind;

class KeyBindingsTest : public UiTest {
 protected:
  // These defaults are shared by the tests below, which add to them or load a file. W and S drive
  // the same axis from opposite ends, and the stick is scaled by -1 so that pushing it up, a
  // negative y, walks forward like W.
  KeyBindingsTest() {
    keys.Add("W", {Kind::Axis, "Vertical", 1.0f});
    keys.Add("S", {Kind::Axis, "Vertical", -1.0f});
    keys.Add("Space", {Kind::Button, "AttackButton"});
    keys.AddStick("Left Y", {"Vertical", -1.0f});
  }
  // The overrides are reached through static calls rather than through keys, so they are cleared
  // here to keep a held key from reaching the next test. Removing the folder is harmless for tests
  // that never wrote a file, since remove_all accepts a path that does not exist.
  ~KeyBindingsTest() override {
    TouchControls::ClearOverrides();
    std::filesystem::remove_all(dir);
  }

  // Each call writes a new numbered file, so one test can load several without overwriting. The
  // unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path goes back to the caller.
  std::string WriteFile(const std::string& text) {
    std::filesystem::create_directories(dir);
    std::string file = (dir / ("bindings" + std::to_string(files++) + ".json")).string();
    std::ofstream(file) << text;
    return file;
  }

  KeyBindings keys;
  // The process id keeps test processes that run at the same time out of each other's folder,
  // which the destructor deletes whole.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("fc_key_bindings_" + std::to_string(::getpid()));
  int files = 0;
};

TEST_F(KeyBindingsTest, AxisKeysAndSticksAddUpAndGiveTheAxisBackWhenLetGo) {
  // The binding was added as "W" and is pressed as "w": key names match without regard to case.
  EXPECT_EQ(keys.Apply(engine, "w", true), "");
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
  // With both keys down the axis is the sum, 1 + -1 = 0. Letting go of W must then leave S's -1
  // rather than clear the axis.
  keys.Apply(engine, "S", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  keys.Apply(engine, "W", false);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
  // A stick pushed down (SDL's y is down positive) adds to the held key, clamped to the axis range.
  keys.SetStick("Left Y", 0.5f);
  // S gives -1 and the stick 0.5 * -1 = -0.5; the sum of -1.5 is clamped to -1. Once S is up, the
  // stick's -0.5 is left alone.
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
  keys.Apply(engine, "S", false);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -0.5f);
  // Inside the dead zone the stick is centred and the axis goes back to the on-screen joystick.
  keys.SetStick("Left Y", 0.1f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  // Reading 0 is not enough: an override left in place with the value 0 would still shut out the
  // on-screen joystick, so the entry itself must be gone.
  EXPECT_EQ(TouchControlsSystem::Of(engine).axisOverrides.count("Vertical"), 0u);
}

TEST_F(KeyBindingsTest, AStickScaledBeyondOneReachesItsScaleLikeALookPad) {
  keys.AddStick("Right X", {"Mouse X", 9.0f});
  // The limit is the binding's scale rather than 1: half a push is 0.5 * 9 = 4.5, and a full one
  // reaches 9.
  keys.SetStick("Right X", 0.5f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 4.5f);
  keys.SetStick("Right X", 1.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 9.0f);
}

TEST_F(KeyBindingsTest, ButtonKeyHoldsTheControlFromTheNextFrameAndIgnoresRepeats) {
  Frames(1);
  keys.Apply(engine, "Space", true);
  // A second press without a release between is what a keyboard's auto-repeat looks like. It must
  // not count as a new press, so GetButtonDown is true for one frame only while GetButton stays
  // true until the release.
  keys.Apply(engine, "Space", true);
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButtonDown("AttackButton"));
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButtonDown("AttackButton"));
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  keys.Apply(engine, "Space", false);
  Frames(1);
  EXPECT_FALSE(TouchControls::GetButton("AttackButton"));
}

TEST_F(KeyBindingsTest, HoldPressesTheWidgetLikeAFingerAndReleasesWhatItPressed) {
  int clicks = 0;
  Button* gas = CountingButton("gasButton", {1700, 900}, {200, 200}, &clicks);
  keys.Add("Up", {Kind::Hold, "gasButton"});
  EXPECT_EQ(keys.Apply(engine, "Up", true), "");
  EXPECT_TRUE(gas->isPressed());
  // The hold is a real pointer in the event system, so the release has to remove it as well as let
  // the button up; otherwise a finger would stay on the screen.
  EXPECT_EQ(events->pointerCount(), 1);
  keys.Apply(engine, "Up", false);
  EXPECT_FALSE(gas->isPressed());
  EXPECT_EQ(events->pointerCount(), 0);
}

TEST_F(KeyBindingsTest, ClickTapsTheWidgetOnceOnThePress) {
  int clicks = 0;
  CountingButton("btnCamera", {100, 100}, {100, 100}, &clicks);
  keys.Add("C", {Kind::Click, "btnCamera"});
  EXPECT_EQ(keys.Apply(engine, "C", true), "");
  // The tap was complete on the press, so the release must not add a second click.
  keys.Apply(engine, "C", false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(KeyBindingsTest, AKeyFailsOnlyWhenNoneOfItsBindingsTookEffect) {
  keys.Add("Up", {Kind::Hold, "gasButton"});
  keys.Add("C", {Kind::Click, "btnCamera"});
  // W now has two bindings, the axis from the constructor and this hold. The tests below rely on
  // Add joining bindings rather than replacing them.
  keys.Add("W", {Kind::Hold, "gasButton"});
  EXPECT_EQ(keys.Apply(engine, "Up", true), "Up holds gasButton, which is not in the scene or not active");
  // The press took no effect, so there is nothing to let go of and the release reports no failure.
  EXPECT_EQ(keys.Apply(engine, "Up", false), "");
  EXPECT_NE(keys.Apply(engine, "C", true).find("btnCamera, which is not in the scene"), std::string::npos);
  // W walks on foot even where there is no pedal to hold.
  EXPECT_EQ(keys.Apply(engine, "W", true), "");
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
  // A widget under another that takes the touch is not held.
  int clicks = 0;
  // The widget is now in the scene but not interactable. The press finds it and still gets no
  // touch, so the message differs from the one for a widget that is absent.
  Widget("gasButton", {500, 500}, {100, 100})->AddComponent<Button>()->interactable = false;
  EXPECT_EQ(keys.Apply(engine, "Up", true), "Up holds gasButton, which takes no touch there");
  // Keys with no binding do nothing and are no failure.
  EXPECT_EQ(keys.Apply(engine, "F12", true), "");
  EXPECT_EQ(clicks, 0);
}

// One key for two control sets: W holds the gas pedal, except while the flying stick is on screen.
TEST_F(KeyBindingsTest, ABindingWithUnlessYieldsWhileThatObjectIsActive) {
  std::string error;
  // Up has an axis with no condition and a hold that yields to ctrlStick, while Q has the hold
  // alone. Up shows that yielding is decided per binding, and Q that a key whose only binding
  // yields still returns an empty string.
  ASSERT_TRUE(keys.Load(WriteFile(R"({"keys": {"Up": [{"axis": "Vertical", "value": 1},
      {"hold": "gasButton", "unless": "ctrlStick"}], "Q": {"hold": "gasButton", "unless": "ctrlStick"}}})"),
                        error))
      << error;
  Button* gas = Widget("gasButton", {1700, 900}, {200, 200})->AddComponent<Button>();
  GameObject* stick = Widget("ctrlStick", {300, 900}, {200, 200});
  EXPECT_EQ(keys.Apply(engine, "Up", true), "");
  EXPECT_FALSE(gas->isPressed()) << "the stick is on screen";
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f) << "the axis never yields";
  EXPECT_EQ(keys.Apply(engine, "Q", true), "") << "yielding on purpose is no failure";
  EXPECT_FALSE(gas->isPressed());
  keys.Apply(engine, "Up", false);
  keys.Apply(engine, "Q", false);
  stick->SetActive(false);
  // The condition is looked at on the press: with the stick inactive the pedal goes down. The
  // release must act on what was pressed then, not test the condition again, or the pedal would
  // stick.
  keys.Apply(engine, "Up", true);
  EXPECT_TRUE(gas->isPressed());
  // Held from before, the pedal is let go on the release even with the stick back on screen.
  stick->SetActive(true);
  keys.Apply(engine, "Up", false);
  EXPECT_FALSE(gas->isPressed());
}

// One key opens and closes the map: the first of its widgets that a tap reaches is clicked, and only it.
TEST_F(KeyBindingsTest, AClickOfSeveralWidgetsTakesTheFirstThatATapReaches) {
  std::string error;
  // The order in the list is the priority: btnMapX, the close button, is tried before btnMap.
  // While btnMapX is inactive the tap falls through to btnMap.
  ASSERT_TRUE(keys.Load(WriteFile(R"({"keys": {"M": {"click": ["btnMapX", "btnMap"]}}})"), error)) << error;
  int open = 0;
  int close = 0;
  CountingButton("btnMap", {100, 100}, {100, 100}, &open);
  Button* mapX = CountingButton("btnMapX", {1800, 100}, {100, 100}, &close);
  mapX->gameObject().SetActive(false);
  EXPECT_EQ(keys.Apply(engine, "M", true), "");
  keys.Apply(engine, "M", false);
  EXPECT_EQ(open, 1);
  mapX->gameObject().SetActive(true);
  keys.Apply(engine, "M", true);
  keys.Apply(engine, "M", false);
  EXPECT_EQ(close, 1);
  EXPECT_EQ(open, 1) << "the map's own close button came first";
  // Covered, a widget is passed over without a tap on what covers it.
  int covers = 0;
  // The cover has the same centre as btnMapX and is larger, so a tap there would land on the
  // cover. The key has to find that out without tapping, then go on to btnMap, which takes open
  // from 1 to 2.
  CountingButton("Cover", {1800, 100}, {120, 120}, &covers);
  keys.Apply(engine, "M", true);
  keys.Apply(engine, "M", false);
  EXPECT_EQ(open, 2);
  EXPECT_EQ(covers, 0);
  // With btnMapX inactive and btnMap destroyed, no name in the list can be tapped, and the failure
  // names them all in the file's order.
  mapX->gameObject().SetActive(false);
  engine.Destroy(engine.Find("btnMap"));
  Frames(1);
  EXPECT_EQ(keys.Apply(engine, "M", true),
            "M clicks the first of btnMapX, btnMap that takes a tap, and none does");
}

// The keys that drive the truck step through a result or pause panel while one is up.
TEST_F(KeyBindingsTest, NavigationKeysServeANavigablePanelWhileOneIsUpAndTheGameOtherwise) {
  std::string error;
  // Down is listed twice, as the brake and as a navigation key, and whether a panel is up on the
  // press decides which of the two it does.
  ASSERT_TRUE(keys.Load(WriteFile(R"({"keys": {"Down": {"axis": "Vertical", "value": -1}},
      "navigation": {"down": "Down", "submit": ["Return", "Pad A"]}})"),
                        error))
      << error;
  EXPECT_EQ(keys.Apply(engine, "Down", true), "");
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f) << "no panel: Down brakes";
  keys.Apply(engine, "Down", false);

  GameObject* panel = Widget("panelPause", {960, 540}, {800, 800}, nullptr, false);
  panel->AddComponent<NavigationGroup>();
  int resumed = 0;
  int exited = 0;
  Button* resume = CountingButton("btnPResume", {960, 400}, {300, 100}, &resumed, panel);
  CountingButton("btnPExit", {960, 700}, {300, 100}, &exited, panel);
  // The first Down highlights btnPResume, the second moves on to btnPExit, and Pad A submits that
  // one. So exited is 1 and resumed stays 0, and the axis is not touched by either press.
  keys.Apply(engine, "Down", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f) << "the panel took Down";
  EXPECT_TRUE(resume->isHighlighted());
  keys.Apply(engine, "Down", false);
  keys.Apply(engine, "Down", true);
  keys.Apply(engine, "Down", false);
  EXPECT_EQ(keys.Apply(engine, "Pad A", true), "");
  keys.Apply(engine, "Pad A", false);
  EXPECT_EQ(exited, 1);
  EXPECT_EQ(resumed, 0);

  // Held for the game when the panel came, a key stays the game's until it is let go.
  panel->SetActive(false);
  // Here the press goes to the brake, as the panel is hidden. If the release went to the panel
  // that has come up since, the axis would stay at -1 with no key held.
  keys.Apply(engine, "Down", true);
  panel->SetActive(true);
  keys.Apply(engine, "Down", false);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f) << "the brake was let go";
  // The panel came again, so its focus starts again from its first button.
  EXPECT_EQ(keys.Apply(engine, "Return", true), "");
  EXPECT_EQ(resumed, 1) << "Enter takes the highlighted button";
}

TEST_F(KeyBindingsTest, AMovedKeyDoesTheWorkOfItsDefaultAndTheDefaultKeyNoLonger) {
  KeyRemap& remap = KeyRemap::Of(engine);
  // Move takes the key named in the bindings first and the key that is to do its work second. W
  // now has no work of its own left, yet pressing it is no failure.
  remap.Move("W", "T");
  EXPECT_EQ(keys.Apply(engine, "W", true), "");
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  keys.Apply(engine, "W", false);
  keys.Apply(engine, "t", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
  // A change of the moves lets go of what the old table held.
  remap.Move("W", "Y");
  keys.Apply(engine, "S", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
  keys.Apply(engine, "S", false);
  // Two keys swap; a key moved onto a bound one does both jobs; the store holds the moves.
  remap.Reset();
  remap.Move("W", "S");
  remap.Move("S", "W");
  // The swap is not followed twice: the W key does the work of S, giving -1, and does not go on
  // from S back to W.
  keys.Apply(engine, "W", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
  keys.Apply(engine, "W", false);
  // Moving a key to itself takes its move away, which is why Moves() below holds only Space.
  remap.Move("S", "S");
  remap.Move("W", "W");
  remap.Move("Space", "S");
  EXPECT_EQ(remap.KeyFor("Space"), "S");
  EXPECT_EQ(remap.KeyFor("W"), "W");
  EXPECT_EQ(remap.Moves(), (std::map<std::string, std::string>{{"Space", "S"}}));
  Frames(1);
  // S keeps its own work, the axis at -1, and has that of Space as well. The axis could be read at
  // once; the frame is for the button.
  keys.Apply(engine, "S", true);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  keys.Apply(engine, "S", false);
  // Bindings made later (the next run of the game, on the same store) follow the stored moves.
  KeyBindings nextRun;
  nextRun.Add("Space", {Kind::Button, "AttackButton"});
  Frames(1);
  nextRun.Apply(engine, "S", true);
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButton("AttackButton"));
  nextRun.Apply(engine, "S", false);
  // Erasing the store (a new game) gives every key back its file's work.
  EXPECT_TRUE(engine.prefs().DeleteAll());
  keys.Apply(engine, "W", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
  keys.Apply(engine, "W", false);
}

TEST_F(KeyBindingsTest, ACapturedPressGoesToTheSettingsNotTheGameAndEscapeCancels) {
  KeyRemap& remap = KeyRemap::Of(engine);
  std::vector<std::string> taken;
  // A capture takes one press and then ends, with the key going to the callback and the axis left
  // at 0.
  remap.Capture([&](const std::string& key) { taken.push_back(key); });
  EXPECT_EQ(keys.Apply(engine, "W", true), "");
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  keys.Apply(engine, "W", false);
  EXPECT_FALSE(remap.capturing());
  remap.Capture([&](const std::string& key) { taken.push_back(key); });
  keys.Apply(engine, "escape", true);
  remap.Capture([&](const std::string& key) { taken.push_back(key); });
  // A new capture cancels the one still waiting, which is called with an empty name, just as
  // Escape does. So taken reads "W", "" from Escape, "" from the replaced capture, then "second
  // Pad A".
  remap.Capture([&](const std::string& key) { taken.push_back("second " + key); });
  keys.Apply(engine, "Pad A", true);
  EXPECT_EQ(taken, (std::vector<std::string>{"W", "", "", "second Pad A"}));
  // A stored text that is not a table of moves is no moves at all.
  EXPECT_TRUE(engine.prefs().SetString(KeyRemap::kPreferenceKey, "{\"W\": 3, \"S\": \"\"}"));
  EXPECT_TRUE(KeyRemap::Of(engine).Moves().empty());
  EXPECT_TRUE(engine.prefs().SetString(KeyRemap::kPreferenceKey, "not json"));
  // With a text that is not JSON at all, W must still work by its default.
  keys.Apply(engine, "W", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
}

TEST_F(KeyBindingsTest, MouseDragGivesTheFramesMovementToEveryPadAxisNameUntilItEnds) {
  std::string error;
  ASSERT_TRUE(keys.Load(WriteFile(R"({"mouseDrag": {"button": "Right", "axes": [
      {"horizontal": "MouseX", "vertical": "MouseY", "scale": 0.5},
      {"horizontal": "Mouse X", "vertical": "Mouse Y"}]}})"),
                        error))
      << error;
  EXPECT_EQ(keys.dragButton(), "Right");
  keys.BeginDrag();
  // Movements within a frame add up to (20, 4) before LatchDrag hands them out. At a scale of 0.5
  // that is 10 across and, as screen y grows downwards, -2 for MouseY. The second pair names no
  // scale and reads 20 * 0.1 = 2.
  keys.AddDragMovement({10, 4});
  keys.AddDragMovement({10, 0});
  keys.LatchDrag();
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), 10.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseY"), -2.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 2.0f);
  // A frame without movement reads 0, as a resting finger on the pad would.
  keys.LatchDrag();
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("MouseX"), 0.0f);
  keys.EndDrag();
  // Ending the drag removes the override rather than setting it to 0, so the pad on screen has its
  // axis back.
  EXPECT_EQ(TouchControlsSystem::Of(engine).axisOverrides.count("MouseX"), 0u);
}

TEST_F(KeyBindingsTest, ReleaseAllLetsGoOfKeysSticksAndDrags) {
  Button* gas = Widget("gasButton", {1700, 900}, {200, 200})->AddComponent<Button>();
  keys.Add("Up", {Kind::Hold, "gasButton"});
  keys.Apply(engine, "Up", true);
  keys.Apply(engine, "W", true);
  keys.SetStick("Left Y", -1.0f);
  // No release has come for Up or W. ReleaseAll must also forget that they are down, or the next
  // press of Up would be taken for a repeat and ignored.
  keys.ReleaseAll(engine);
  EXPECT_FALSE(gas->isPressed());
  EXPECT_TRUE(TouchControlsSystem::Of(engine).axisOverrides.empty());
  // Pressed again after the release, the key acts as new.
  keys.Apply(engine, "Up", true);
  EXPECT_TRUE(gas->isPressed());
}

TEST_F(KeyBindingsTest, LoadReadsEachFormAndRejectsWrongFilesWhole) {
  std::string error;
  KeyBindings loaded;
  // Left has a list and the other keys a single object; both forms are allowed. leftButton is not
  // in the scene, but the axis half still works. The stick gives no scale and gets 1, so 0.75
  // reads as 0.75.
  ASSERT_TRUE(loaded.Load(WriteFile(R"({"keys": {"Left": [{"axis": "Horizontal", "value": -1},
      {"hold": "leftButton"}], "E": {"button": "TakeButton"}, "C": {"click": "btnCamera"}},
      "sticks": {"Left X": {"axis": "Horizontal"}}})"),
                          error))
      << error;
  EXPECT_TRUE(loaded.Has("left"));
  EXPECT_TRUE(loaded.Has("E"));
  loaded.Apply(engine, "Left", true);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), -1.0f);
  loaded.Apply(engine, "Left", false);
  loaded.SetStick("Left X", 0.75f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.75f);

  struct Case {
    const char* text;
    const char* place;
  };
  // Most places are JSON pointers with list positions from 0, so /keys/W/1 is the second binding
  // of W. In {not json the error is at column 3, because the n could still begin null and the o
  // cannot.
  const Case cases[] = {
      {"[1, 2]", "expected a JSON object"},
      {"{not json", "line 1 column 3: expected valid JSON"},
      {R"({"keys": []})", "/keys: expected an object"},
      {R"({"keys": {"W": {"axis": "Vertical"}}})", "/keys/W: expected an axis binding with a number"},
      {R"({"keys": {"W": [{"button": "A"}, {"jump": "B"}]}})", "/keys/W/1: expected one of"},
      {R"({"keys": {"W": {"button": ""}}})", "/keys/W: expected one of"},
      {R"({"keys": {"W": {"hold": "gasButton", "unless": 3}}})", "/keys/W/unless: expected the name"},
      {R"({"keys": {"W": {"axis": "Vertical", "value": 1, "unless": "ctrlStick"}}})",
       "/keys/W/unless: only button, hold and click"},
      {R"({"sticks": {"Left X": {"scale": 2}}})", "/sticks/Left X: expected"},
      {R"({"mouseDrag": {"button": "Fourth", "axes": []}})", "/mouseDrag/button: expected"},
      {R"({"mouseDrag": {"button": "Left", "axes": [{"horizontal": "MouseX"}]}})",
       "/mouseDrag/axes/0: expected"},
      {R"({"keys": {"M": {"click": ["btnMapX", 7]}}})", "/keys/M/click: expected object names"},
      {R"({"navigation": {"jump": ["Space"]}})", "/navigation/jump: expected \"up\""},
      {R"({"navigation": {"up": [1]}})", "/navigation/up: expected key names"},
  };
  for (const Case& c : cases) {
    // The Q binding shows that a refused file leaves the old table as it was. That W is absent
    // matters most for the list whose first binding is valid: nothing may be taken over before the
    // whole file has passed.
    KeyBindings before;
    before.Add("Q", {Kind::Button, "AttackButton"});
    std::string why;
    const std::string file = WriteFile(c.text);
    EXPECT_FALSE(before.Load(file, why)) << c.text;
    EXPECT_NE(why.find(file), std::string::npos) << why;
    EXPECT_NE(why.find(c.place), std::string::npos) << c.text << " -> " << why;
    EXPECT_TRUE(before.Has("Q"));
    EXPECT_FALSE(before.Has("W"));
  }
  // A file that cannot be opened is told apart from one with wrong contents.
  EXPECT_FALSE(loaded.Load((dir / "missing.json").string(), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST_F(KeyBindingsTest, TheGamesBindingsFileLoadsWithEveryActionAndDriveKey) {
  KeyBindings game;
  std::string error;
  // This loads the file from the assets folder set at build time, so a mistake in it fails here.
  // For keys only their presence is checked, not what they do.
  ASSERT_TRUE(game.Load(std::string(FIRECREW_ASSETS_DIR) + "/input/bindings.json", error)) << error;
  for (const char* key :
       {"W", "A", "S", "D", "Up",     "Down",     "Left",   "Right",  "Space", "X",     "E",
        "R", "F", "Q", "Z", "PageUp", "PageDown", "Return", "Escape", "M",     "Pad A", "Pad Start"})
    EXPECT_TRUE(game.Has(key)) << key;
  EXPECT_EQ(game.dragButton(), "Right");
}

}  // namespace
}  // namespace fc::test
