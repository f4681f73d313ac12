#pragma once

#include <string>

namespace fc {

template <class T>
class Reflector;

// The game's one way to read the on-screen controls, by name: axes ("Horizontal", "Vertical", "Mouse X",
// "MouseX", …) and buttons ("AttackButton", …). Unknown names read 0 and false; a control that is
// hidden, deactivated or on an inactive object reads as released and zero.
//
// Overrides stand in for a finger: the scenario runner's `axis` and `button` commands and the keyboard
// set them. An override reads through the same gate: zero while every control of its name is hidden,
// deactivated or inactive; when the scene has no control of that name at all it reads as set, so
// keyboard play works without on-screen controls. Button overrides, like touches, take effect at the
// next frame's start.
//
// Reads go to the running engine (Runtime::Current()); with none, everything reads 0 and false.
class TouchControls {
 public:
  static void Reflect(Reflector<TouchControls>& r);

  static float GetAxis(const std::string& name);
  static bool GetButton(const std::string& name);
  // True for the whole frame after the button went down.
  static bool GetButtonDown(const std::string& name);
  static void SetControlVisible(const std::string& name, bool visible);
  static void SetControlActivated(const std::string& name, bool activated);

  static void SetAxisOverride(const std::string& name, float value);
  static void ClearAxisOverride(const std::string& name);
  static void SetButtonOverride(const std::string& name, bool down);
  static void ClearOverrides();
};

}  // namespace fc
