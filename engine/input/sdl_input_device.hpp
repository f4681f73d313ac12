#pragma once

#include <memory>
#include <string_view>

#include "engine/input/key_bindings.hpp"

namespace fc {

class Runtime;

// The desktop's and the phone's input devices in front of the UI event system and the touch controls:
// fingers (each its own touch), the left mouse button as one more touch, the keyboard and gamepads
// through the key bindings, the gamepads' sticks as axes, and a mouse drag for the look pads. It also
// tells the UI layout the drawable size whenever the window changes.
//
// Feed it every raw event the window drains (Window::SetEventListener), then call BeginFrame once before
// the engine's frame: touches are delivered inside HandleEvent, so game code sees them in that frame.
class SdlInputDevice {
 public:
  SdlInputDevice(Runtime& engine, KeyBindings bindings);
  ~SdlInputDevice();
  SdlInputDevice(const SdlInputDevice&) = delete;
  SdlInputDevice& operator=(const SdlInputDevice&) = delete;

  // One SDL_Event, passed as the window hands it over.
  void HandleEvent(const void* rawEvent);
  // Publishes the frame's mouse drag; call after the events of the frame and before Runtime::RunFrame.
  void BeginFrame();
  // The drawable size changed (also call it once when the window opens).
  void SetScreenSize(int width, int height);

  KeyBindings& bindings();

  // Whether the name is a key SDL knows ("Space", "Left", "W") or a gamepad button ("Pad A"); keys
  // match without regard to case.
  static bool IsKeyName(std::string_view name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
