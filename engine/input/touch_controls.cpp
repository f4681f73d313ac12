/*
 * Answers reads of the on-screen controls by name, scanning every TouchControl and merging in the
 * overrides kept by the running engine's TouchControlsSystem. For an axis the override replaces
 * the touch value; for a button either source is enough. Both ignore the override when controls of
 * that name exist but none is live. Axis overrides count at once, while button overrides reach the
 * reads only after the system's next OnFrameBegin has copied them into the frame fields.
 */
#include "engine/input/touch_controls.hpp"

#include "engine/input/touch_control.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

namespace {

// Of installs the system when the engine lacks it, so null here means only that no engine is
// running.
TouchControlsSystem* System() {
  Runtime* engine = Runtime::Current();
  return engine ? &TouchControlsSystem::Of(*engine) : nullptr;
}

// What the controls of one name say: whether the scene has any, whether any of them is live, and the
// first live one's answer.
struct Reading {
  bool exists = false;
  bool live = false;
};

}  // namespace

void TouchControls::Reflect(Reflector<TouchControls>& r) {
  r.StaticOp("GetAxis", &TouchControls::GetAxis)
      .StaticOp("GetButton", &TouchControls::GetButton)
      .StaticOp("GetButtonDown", &TouchControls::GetButtonDown)
      .StaticOp("SetControlVisible", &TouchControls::SetControlVisible)
      .StaticOp("SetControlActivated", &TouchControls::SetControlActivated)
      .StaticOp("SetAxisOverride", &TouchControls::SetAxisOverride)
      .StaticOp("ClearAxisOverride", &TouchControls::ClearAxisOverride)
      .StaticOp("SetButtonOverride", &TouchControls::SetButtonOverride)
      .StaticOp("ClearOverrides", &TouchControls::ClearOverrides);
}

float TouchControls::GetAxis(const std::string& name) {
  TouchControlsSystem* system = System();
  if (!system) return 0.0f;
  Reading reading;
  float value = 0.0f;
  for (const TouchControl* control : TouchControl::All()) {
    if (!control->GivesAxis(name)) continue;
    reading.exists = true;
    if (!control->IsLive()) continue;
    reading.live = true;
    // Two live controls of one axis (a stick and a pad): the one being moved wins.
    if (value == 0.0f) value = control->Axis(name);
  }
  auto o = system->axisOverrides.find(name);
  if (o == system->axisOverrides.end()) return value;
  // With an override of 1, a hidden control gives 0, while a live control or no control at all
  // gives 1, even if the touch itself reads -0.4.
  return reading.exists && !reading.live ? 0.0f : o->second;
}

namespace {

// Shared by GetButton and GetButtonDown so that both keep the same gate; pick reads a live
// control, and pickOverride reads the matching field of the override.
template <class Pick, class PickOverride>
bool ReadButton(const std::string& name, Pick pick, PickOverride pickOverride) {
  TouchControlsSystem* system = System();
  if (!system) return false;
  Reading reading;
  bool value = false;
  for (const TouchControl* control : TouchControl::All()) {
    if (!control->GivesButton(name)) continue;
    reading.exists = true;
    if (!control->IsLive()) continue;
    reading.live = true;
    value = value || pick(*control);
  }
  // Must come before the override lookup, or an override could press a button whose controls are
  // all hidden or deactivated.
  if (reading.exists && !reading.live) return false;
  auto o = system->buttonOverrides.find(name);
  return value || (o != system->buttonOverrides.end() && pickOverride(o->second));
}

}  // namespace

bool TouchControls::GetButton(const std::string& name) {
  return ReadButton(
      name, [](const TouchControl& c) { return c.Held(); },
      [](const TouchControlsSystem::ButtonOverride& b) { return b.frameHeld; });
}

bool TouchControls::GetButtonDown(const std::string& name) {
  return ReadButton(
      name, [](const TouchControl& c) { return c.Down(); },
      [](const TouchControlsSystem::ButtonOverride& b) { return b.frameDown; });
}

void TouchControls::SetControlVisible(const std::string& name, bool visible) {
  // Copied, because switching graphics could in principle reach code that creates controls.
  std::vector<TouchControl*> controls = TouchControl::All();
  for (TouchControl* control : controls)
    if (control->HasName(name)) control->SetVisible(visible);
}

void TouchControls::SetControlActivated(const std::string& name, bool activated) {
  std::vector<TouchControl*> controls = TouchControl::All();
  for (TouchControl* control : controls)
    if (control->HasName(name)) control->SetActivated(activated);
}

void TouchControls::SetAxisOverride(const std::string& name, float value) {
  if (TouchControlsSystem* system = System()) system->axisOverrides[name] = value;
}

void TouchControls::ClearAxisOverride(const std::string& name) {
  if (TouchControlsSystem* system = System()) system->axisOverrides.erase(name);
}

void TouchControls::SetButtonOverride(const std::string& name, bool down) {
  TouchControlsSystem* system = System();
  if (!system) return;
  TouchControlsSystem::ButtonOverride& b = system->buttonOverrides[name];
  // Only the change from up to down counts as a press, so repeating true does not press again. A
  // press and release between two frames leaves held false and this flag true, and the next latch
  // still gives one frame of held and down.
  if (down && !b.held) b.pressedSinceLatch = true;
  b.held = down;
}

void TouchControls::ClearOverrides() {
  // Erasing the entries also drops their frame fields, so overridden buttons read released at once
  // instead of at the next latch.
  if (TouchControlsSystem* system = System()) {
    system->axisOverrides.clear();
    system->buttonOverrides.clear();
  }
}

}  // namespace fc
