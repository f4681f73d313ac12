/*
 * Turns raw SDL events into three kinds of input: pointers for the UI event system, named keys and
 * sticks for the key bindings, and acceleration for DeviceTilt. HandleEvent sorts events by type
 * and passes them to the Impl methods, which remember what is held so that each press is matched
 * by a release. Mouse and finger positions are converted to reference coordinates on the way.
 * Losing focus, or losing the last gamepad, releases held input, since the matching release events
 * may not come. The constructor starts the SDL subsystems and the destructor shuts down just those
 * that started.
 */
#include "engine/input/sdl_input_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/log.hpp"
#include "engine/input/device_tilt.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

namespace {

// The mouse is always pointer 0. Fingers are numbered from 1 by nextFinger, so the two never share
// an id.
constexpr int kMousePointer = 0;

// Pairs an SDL button with the name the bindings use. The table is read by button for events, by
// name in IsKeyName, and from end to end when the last pad goes.
struct PadName {
  int button;
  const char* name;
};
constexpr PadName kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Pad A"},
    {SDL_CONTROLLER_BUTTON_B, "Pad B"},
    {SDL_CONTROLLER_BUTTON_X, "Pad X"},
    {SDL_CONTROLLER_BUTTON_Y, "Pad Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Pad Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Pad Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Pad Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Pad LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Pad RightStick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Pad LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Pad RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Pad DPUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Pad DPDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Pad DPLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Pad DPRight"},
};
// Triggers are analogue but read as buttons past half travel: they suit the pedals.
constexpr const char* kLeftTrigger = "Pad LeftTrigger";
constexpr const char* kRightTrigger = "Pad RightTrigger";
// Compared with the scaled axis value: a raw 16384 gives about 0.50002 and counts as pressed,
// 16383 gives about 0.49998 and does not.
constexpr float kTriggerPress = 0.5f;

const char* PadButtonName(int button) {
  for (const PadName& p : kPadButtons)
    if (p.button == button) return p.name;
  return nullptr;
}

// Null means the axis is no stick, which is how Pad tells the triggers apart.
const char* StickName(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return "Left X";
    case SDL_CONTROLLER_AXIS_LEFTY:
      return "Left Y";
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return "Right X";
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return "Right Y";
    default:
      return nullptr;
  }
}

// The size check must come first, because this form of std::equal reads as many characters from b
// as a has.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// SDL numbers its mouse buttons from 1, so 0 can stand for "no drag button" without matching a
// real press.
Uint8 MouseButtonFor(const std::string& name) {
  if (name == "Left") return SDL_BUTTON_LEFT;
  if (name == "Right") return SDL_BUTTON_RIGHT;
  if (name == "Middle") return SDL_BUTTON_MIDDLE;
  return 0;
}

}  // namespace

// Everything the device holds between events. Impl owns the opened pads and the accelerometer,
// which the outer destructor closes; the engine is only referenced and must outlive it.
struct SdlInputDevice::Impl {
  Runtime& engine;
  KeyBindings bindings;
  bool controllers = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // SDL's finger id to the pointer id given to the event system, for touches that are down now.
  std::map<SDL_FingerID, int> fingers;
  int nextFinger = 1;
  bool mouseTouching = false;
  // The button that started the current drag, or 0. The release is checked against this and not
  // against the binding, so the drag ends with the button that began it.
  Uint8 dragButton = 0;
  bool leftTrigger = false;
  bool rightTrigger = false;
  // Whether the sensor subsystem was started. It can be true without an accelerometer, and the
  // subsystem must be quit in that case too.
  bool sensors = false;
  SDL_Sensor* accelerometer = nullptr;

  Impl(Runtime& e, KeyBindings b) : engine(e), bindings(std::move(b)) {}

  // Window coordinates (what mouse events carry) to drawable pixels, which differ on high-density
  // screens, then to touch positions.
  glm::vec2 MouseToReference(Uint32 windowId, int x, int y) const {
    glm::vec2 scale{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int w = 0, h = 0, dw = 0, dh = 0;
      SDL_GetWindowSize(window, &w, &h);
      SDL_GL_GetDrawableSize(window, &dw, &dh);
      // A window 800 wide with a drawable 1600 wide gives a scale of 2, so x 100 becomes pixel
      // 200. If a size is zero the scale stays 1, which avoids dividing by zero.
      if (w > 0 && h > 0 && dw > 0 && dh > 0) scale = {float(dw) / float(w), float(dh) / float(h)};
    }
    return UiLayout::ScreenToReference(glm::vec2(float(x), float(y)) * scale);
  }
  glm::vec2 MouseDeltaToReference(Uint32 windowId, int dx, int dy) const {
    // Converting both ends and subtracting cancels any fixed offset in the mapping, which a
    // movement must not include.
    return MouseToReference(windowId, dx, dy) - MouseToReference(windowId, 0, 0);
  }
  glm::vec2 FingerToReference(float x, float y) const {
    // SDL gives finger positions as fractions of the window from 0 to 1: x 0.5 on a screen 1080
    // wide is pixel 540.
    return UiLayout::ScreenToReference(glm::vec2(x, y) * UiLayout::screenSize());
  }

  void Key(std::string_view name, bool down) { bindings.Apply(engine, name, down); }
  void Mouse(const SDL_Event& e);
  void Finger(const SDL_Event& e);
  void Pad(const SDL_Event& e);
  void LoseFocus();
  void OpenAccelerometer();
};

void SdlInputDevice::Impl::OpenAccelerometer() {
  // Desktops usually have none; then the tilt steering stays hidden.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  sensors = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer = SDL_SensorOpen(i);
    // A sensor that fails to open leaves the pointer null, and the loop goes on to the next
    // accelerometer.
    if (accelerometer) break;
  }
  DeviceTilt::available = accelerometer != nullptr;
}

void SdlInputDevice::Impl::Mouse(const SDL_Event& e) {
  EventSystem& events = EventSystem::Of(engine);
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    if (mouseTouching)
      events.PointerMove(kMousePointer, MouseToReference(e.motion.windowID, e.motion.x, e.motion.y));
    // Not an else: the left button can hold a widget while another button drags, and then one
    // motion feeds both.
    if (bindings.dragging())
      bindings.AddDragMovement(MouseDeltaToReference(e.motion.windowID, e.motion.xrel, e.motion.yrel));
    return;
  }
  // Touch screens also report their touches as mouse clicks; those arrive as fingers already.
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  const glm::vec2 at = MouseToReference(e.button.windowID, e.button.x, e.button.y);
  const Uint8 dragWith = MouseButtonFor(bindings.dragButton());
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A left-button drag looks around only where the press reached no widget, so buttons still click.
    const bool drags = dragWith != 0 && e.button.button == dragWith &&
                       (dragWith != SDL_BUTTON_LEFT || events.HandlerObjectAt(at) == nullptr);
    // A left press on a widget leaves drags false and goes on to the next branch, where it becomes
    // pointer 0. Presses that are neither the drag button nor the left button do nothing.
    if (drags && !bindings.dragging()) {
      dragButton = dragWith;
      bindings.BeginDrag();
    } else if (e.button.button == SDL_BUTTON_LEFT && !mouseTouching) {
      mouseTouching = true;
      events.PointerDown(kMousePointer, at);
    }
    return;
  }
  if (bindings.dragging() && e.button.button == dragButton) {
    bindings.EndDrag();
    dragButton = 0;
  } else if (e.button.button == SDL_BUTTON_LEFT && mouseTouching) {
    mouseTouching = false;
    events.PointerUp(kMousePointer, at);
  }
}

void SdlInputDevice::Impl::Finger(const SDL_Event& e) {
  // Mice may be reported as touches too; the mouse path has them already.
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
  EventSystem& events = EventSystem::Of(engine);
  const glm::vec2 at = FingerToReference(e.tfinger.x, e.tfinger.y);
  if (e.type == SDL_FINGERDOWN) {
    // Each touch gets a fresh number, even when SDL reuses a finger id, so a new touch is never
    // mistaken for an earlier one.
    int id = nextFinger++;
    fingers[e.tfinger.fingerId] = id;
    events.PointerDown(id, at);
    return;
  }
  auto it = fingers.find(e.tfinger.fingerId);
  // A finger missing from the map went down before LoseFocus cleared it; the rest of its movement
  // is ignored until it touches again.
  if (it == fingers.end()) return;
  if (e.type == SDL_FINGERMOTION) {
    events.PointerMove(it->second, at);
  } else {
    events.PointerUp(it->second, at);
    fingers.erase(it);
  }
}

void SdlInputDevice::Impl::Pad(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (pad == nullptr) {
        LogError("input", std::string("sdl_input_device.cpp: gamepad ") + SDL_GetError());
        return;
      }
      // For an added pad SDL sends a device index, for a removed one the instance id. Storing pads
      // by instance id lets the removal find them.
      pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads.find(e.cdevice.which);
      if (it == pads.end()) return;
      SDL_GameControllerClose(it->second);
      pads.erase(it);
      // A pad pulled out mid-drive must not leave the throttle held.
      if (pads.empty()) {
        for (const PadName& p : kPadButtons) Key(p.name, false);
        Key(kLeftTrigger, false);
        Key(kRightTrigger, false);
        leftTrigger = rightTrigger = false;
        // The four stick axes are consecutive in SDL's enum and StickName knows all of them, so no
        // null name reaches SetStick.
        for (int axis = SDL_CONTROLLER_AXIS_LEFTX; axis <= SDL_CONTROLLER_AXIS_RIGHTY; ++axis)
          bindings.SetStick(StickName(axis), 0.0f);
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = PadButtonName(e.cbutton.button)) Key(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is -32768 to 32767, so the lowest value would scale to slightly below -1 and
      // is clamped.
      const float value = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
      if (const char* stick = StickName(e.caxis.axis)) {
        bindings.SetStick(stick, value);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                 e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        bool& held = left ? leftTrigger : rightTrigger;
        const bool now = value > kTriggerPress;
        // A moving trigger sends many axis events; only crossing the threshold is passed on as a
        // press or release.
        if (now != held) {
          held = now;
          Key(left ? kLeftTrigger : kRightTrigger, now);
        }
      }
      return;
    }
    default:
      return;
  }
}

void SdlInputDevice::Impl::LoseFocus() {
  // Keys released while another window has focus never reach us; let go of everything now.
  bindings.ReleaseAll(engine);
  EventSystem::Of(engine).CancelAllPointers();
  fingers.clear();
  mouseTouching = false;
  dragButton = 0;
  // With these cleared, a trigger still pulled past half counts as a new press at its next axis
  // event.
  leftTrigger = rightTrigger = false;
}

// The input systems are installed before any event can arrive. A missing accelerometer or gamepad
// subsystem is not fatal: keyboard, mouse and touch work without them.
SdlInputDevice::SdlInputDevice(Runtime& engine, KeyBindings bindings)
    : impl_(std::make_unique<Impl>(engine, std::move(bindings))) {
  InstallInputSystems(engine);
  impl_->OpenAccelerometer();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogError("input", std::string("sdl_input_device.cpp: no gamepads: ") + SDL_GetError());
    return;
  }
  impl_->controllers = true;
  // Pads plugged in before start-up arrive as device-added events as well.
  SDL_GameControllerEventState(SDL_ENABLE);
}

// Devices are closed before their subsystem is quit. The controllers and sensors flags keep each
// quit paired with an init that succeeded.
SdlInputDevice::~SdlInputDevice() {
  for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
  impl_->pads.clear();
  if (impl_->controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (impl_->accelerometer) {
    SDL_SensorClose(impl_->accelerometer);
    DeviceTilt::available = false;
  }
  if (impl_->sensors) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

KeyBindings& SdlInputDevice::bindings() {
  return impl_->bindings;
}

void SdlInputDevice::SetScreenSize(int width, int height) {
  UiLayout::SetScreenSize(glm::vec2(float(width), float(height)));
}

void SdlInputDevice::BeginFrame() {
  impl_->bindings.LatchDrag();
}

void SdlInputDevice::HandleEvent(const void* rawEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(rawEvent);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding W gives one press and one release however long it is
      // held.
      if (e.key.repeat == 0) impl_->Key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A mouse moved over a menu is a player who is there, even without a press.
      impl_->engine.NoteInput();
      impl_->Mouse(e);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      impl_->Finger(e);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      impl_->Pad(e);
      return;
    case SDL_SENSORUPDATE:
      if (impl_->accelerometer && e.sensor.which == SDL_SensorGetInstanceID(impl_->accelerometer))
        DeviceTilt::acceleration = {e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]};
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) {
          int w = 0, h = 0;
          // Takes the drawable size in pixels, not the window size, to agree with the scaling in
          // MouseToReference.
          SDL_GL_GetDrawableSize(window, &w, &h);
          SetScreenSize(w, h);
        }
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        impl_->LoseFocus();
      }
      return;
    default:
      return;
  }
}

// Gamepad names are checked against the table first because SDL's key lookup does not cover them.
// The copy into a string is needed because SDL wants a terminated C string, which a string_view
// does not promise.
bool SdlInputDevice::IsKeyName(std::string_view name) {
  for (const PadName& p : kPadButtons)
    if (SameText(name, p.name)) return true;
  if (SameText(name, kLeftTrigger) || SameText(name, kRightTrigger)) return true;
  const std::string text(name);
  return !text.empty() && SDL_GetKeyFromName(text.c_str()) != SDLK_UNKNOWN;
}

}  // namespace fc
