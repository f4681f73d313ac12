#include "engine/input/touch_controls_system.hpp"

#include "engine/input/touch_control.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_navigator.hpp"

namespace fc {

TouchControlsSystem& TouchControlsSystem::Of(Runtime& engine) {
  if (auto* existing = engine.GetSystem<TouchControlsSystem>()) return *existing;
  return *engine.AddSystem<TouchControlsSystem>();
}

void TouchControlsSystem::OnFrameBegin() {
  // A latch may switch graphics or read rectangles but never creates or destroys controls, so the list
  // holds still while it runs.
  for (TouchControl* control : TouchControl::All()) control->Latch();
  for (auto& [name, b] : buttonOverrides) {
    b.frameDown = b.pressedSinceLatch;
    b.frameHeld = b.held || b.pressedSinceLatch;
    b.pressedSinceLatch = false;
  }
}

void InstallInputSystems(Runtime& engine) {
  EventSystem::Of(engine);
  TouchControlsSystem::Of(engine);
  UiNavigator::Of(engine);
}

}  // namespace fc
