#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"

namespace fc {

class Runtime;
class GameObject;

// Keys, gamepad buttons and sticks, and mouse drags bound to the game's controls, so that it can be
// played on a desktop: an axis value while held, a named on-screen button, a widget held like a pedal,
// or a widget tapped. Bindings are data (assets/input/bindings.json):
//   {"keys":  {"W": {"axis": "Vertical", "value": 1}, "Space": {"button": "AttackButton"},
//              "Up": {"hold": "btnGas"}, "C": {"click": "btnCamera"}, "Pad A": [{...}, {...}],
//              "Q": {"hold": "btnGas", "unless": "ctrlStick"}},
//    "sticks": {"Left X": {"axis": "Horizontal", "scale": 1}, "Left Y": {"axis": "Vertical", "scale": -1}},
//    "mouseDrag": {"button": "Right", "axes": [{"horizontal": "MouseX", "vertical": "MouseY",
//                                               "scale": 0.1}]}}
// A button, hold or click binding with "unless" yields while an object of that name is active, so that
// one key can serve two control sets (W holds the gas pedal in one and only pushes the stick in the
// other). A click may name several widgets, "click": ["btnMapX", "btnMap"]: the first of them that a tap
// reaches is clicked, so one key opens and closes the map.
//
// "navigation" names the keys that step through a navigable panel's buttons (UiNavigator) while one is
// on screen, taking precedence over their other bindings then:
//   "navigation": {"up": ["Up", "Pad DPUp"], "down": [...], "left": [...], "right": [...],
//                  "submit": ["Return", "Space", "Pad A"]}
// Key names are SDL's ("Left", "Space", "W") and match without regard to case; gamepad buttons are
// "Pad A", "Pad DPUp", …, sticks "Left X", "Left Y", "Right X", "Right Y" (-1..1, y down).
//
// The player's moves of keys (KeyRemap, kept in the preference store) apply on top of the file: a moved
// key's bindings go to its new key. While a settings screen captures a key, presses go there instead.
//
// Everything goes through the touch controls' overrides and the UI event system, the same paths a
// finger takes, so game code cannot tell a key from a touch.
class KeyBindings {
 public:
  struct Binding {
    enum class Kind { Axis, Button, Hold, Click } kind = Kind::Button;
    std::string target;  // control name or object name
    float value = 1.0f;  // axis value while held
    // A click's further widgets, tried in turn when a tap does not reach the target.
    std::vector<std::string> orElse = {};
  };
  enum class Navigation { Up, Down, Left, Right, Submit };
  struct StickBinding {
    std::string axis;
    float scale = 1.0f;
  };
  struct DragAxes {
    std::string horizontal;
    std::string vertical;
    // Axis value per reference pixel moved in a frame (right and up positive).
    float scale = 0.1f;
  };

  // Adds the file's bindings; false with the reason (file, JSON place, what was expected) when the file
  // cannot be read or is wrong, in which case nothing of it is kept.
  [[nodiscard]] bool Load(const std::string& file, std::string& error);
  // `unless` names an object while whose activity the binding yields; empty: it always applies.
  void Add(std::string_view key, Binding binding, std::string unless = {});
  void AddStick(std::string_view stick, StickBinding binding);
  void AddNavigation(std::string_view key, Navigation navigation);
  bool Has(std::string_view key) const;
  bool empty() const { return keys_.empty() && sticks_.empty() && drag_.empty() && navigation_.empty(); }

  // A key (or gamepad button) went down or up. Repeats of the same state do nothing. Returns an empty
  // string when the key was carried out: some binding of it took effect, or it has none (an unbound key
  // does nothing). Otherwise why not (the widgets it holds or clicks are not there or take no touch).
  std::string Apply(Runtime& engine, std::string_view key, bool down);
  // A stick's position, -1..1; values inside the dead zone count as centred.
  void SetStick(std::string_view stick, float value);
  // Lets go of everything held, keys, sticks and drags alike (focus lost).
  void ReleaseAll(Runtime& engine);

  // Mouse drags for the look pads: which mouse button drags ("Left", "Right", "Middle"; empty when no
  // drag is bound), movement in reference pixels while it is held, and the end of the drag.
  const std::string& dragButton() const { return dragButton_; }
  void BeginDrag();
  void AddDragMovement(glm::vec2 referencePixels);
  void EndDrag();
  // Publishes this frame's drag movement to the pad axes and starts the next frame's count. Call once a
  // frame before the engine's frame while a drag is on.
  void LatchDrag();
  bool dragging() const { return dragging_; }

  static constexpr float kStickDeadZone = 0.15f;

 private:
  static std::string Normalise(std::string_view key);
  void UpdateAxis(const std::string& axis);
  // Applies the player's moves when they changed since the last key (also after a new game erased them).
  void FollowRemap(Runtime& engine);
  // A navigation key's press or release, when a navigable panel takes it (or took its press).
  bool Navigate(Runtime& engine, const std::string& key, bool down);

  struct KeyEntry {
    Binding binding;
    std::string unless;
  };
  // The file's bindings, and the ones in force: those with the player's moves applied.
  std::map<std::string, std::vector<KeyEntry>, std::less<>> defaults_;
  std::map<std::string, std::vector<KeyEntry>, std::less<>> keys_;
  std::string remapApplied_;
  std::map<std::string, std::vector<StickBinding>, std::less<>> sticks_;
  std::map<std::string, Navigation, std::less<>> navigation_;
  std::set<std::string, std::less<>> held_;
  // Keys whose press a navigable panel took; their release goes nowhere else.
  std::set<std::string, std::less<>> navigated_;
  // Widgets each held key pressed, for their release.
  std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> pressedWidgets_;
  std::map<std::string, float, std::less<>> stickValues_;
  std::string dragButton_;
  std::vector<DragAxes> drag_;
  bool dragging_ = false;
  glm::vec2 dragMoved_{0.0f};
};

}  // namespace fc
