#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/runtime/engine_system.hpp"

namespace fc {

class Runtime;

// The state behind TouchControls for one engine: the overrides that scripts and the keyboard set, and
// the start-of-frame latch of every control, so that GetButtonDown holds for the whole frame after a
// press. Devices and the scenario runner feed touches before the frame's latch.
class TouchControlsSystem final : public EngineSystem {
 public:
  // The engine's system, installed on first use. Install it at start-up (InstallInputSystems); adding
  // a system from inside another system's step is not allowed.
  static TouchControlsSystem& Of(Runtime& engine);

  void OnFrameBegin() override;

  struct ButtonOverride {
    bool held = false;
    bool pressedSinceLatch = false;
    bool frameHeld = false;
    bool frameDown = false;
  };
  std::map<std::string, float, std::less<>> axisOverrides;
  std::map<std::string, ButtonOverride, std::less<>> buttonOverrides;
};

// Adds the event system, the touch-controls system and the UI navigator to an engine (once).
void InstallInputSystems(Runtime& engine);

}  // namespace fc
