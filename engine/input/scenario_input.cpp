/*
 * Carries out scenario commands by driving the event system directly or by setting overrides in
 * TouchControls. Every command first calls InstallInputSystems. Click, Press and Drag turn a
 * refused action into a readable reason, while Tap, Button and Axis report success whatever
 * happens.
 */
#include "engine/input/scenario_input.hpp"

#include <cstdio>

#include "engine/input/touch_controls.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

namespace {

// What lies on top at the widget's centre, for a message that helps whoever reads the failure.
std::string WhatCovers(EventSystem& events, GameObject& widget) {
  if (!widget.activeInHierarchy()) return widget.name + " is not active";
  glm::vec2 centre = UiLayout::ScreenRect(widget).center();
  // Raycast and HandlerObjectAt are asked in reference coordinates, so a centre measured on a
  // canvas is converted first.
  if (Canvas* canvas = UiLayout::RootCanvas(widget)) centre = UiLayout::CanvasToReference(*canvas, centre);
  char where[64];
  std::snprintf(where, sizeof where, " at (%.0f,%.0f)", centre.x, centre.y);
  GameObject* hit = events.Raycast(centre);
  if (!hit) return std::string("nothing takes taps") + where;
  GameObject* handler = events.HandlerObjectAt(centre);
  // The object hit may be a plain graphic whose tap is handled by another object; then the handler
  // is named. If there is no handler, or the hit object is itself the handler, the last message
  // names the hit object.
  if (handler && handler != hit) return "the tap reached " + handler->name + where;
  return "the tap reached " + hit->name + where + ", which takes no taps now";
}

}  // namespace

std::string ScenarioInput::Click(Runtime& engine, GameObject& widget) {
  InstallInputSystems(engine);
  EventSystem& events = EventSystem::Of(engine);
  // Ask before the click: the click itself may well hide or move the widget.
  std::string reason = WhatCovers(events, widget);
  if (events.ClickWidget(widget)) return "";
  return reason;
}

std::string ScenarioInput::Press(Runtime& engine, GameObject& widget, bool down) {
  InstallInputSystems(engine);
  EventSystem& events = EventSystem::Of(engine);
  // A release fails only when the widget is not held, so what covers it does not matter. A press
  // asks WhatCovers beforehand, because pressing may change what lies there.
  if (!down) return events.ReleaseWidget(widget) ? "" : widget.name + " is not held";
  std::string reason = WhatCovers(events, widget);
  return events.PressWidget(widget) ? "" : reason;
}

std::string ScenarioInput::Drag(Runtime& engine, GameObject& widget, float dx, float dy) {
  InstallInputSystems(engine);
  return EventSystem::Of(engine).DragWidget(widget, {dx, dy}) ? ""
                                                              : widget.name + " is not held (press it first)";
}

std::string ScenarioInput::Tap(Runtime& engine, float x, float y) {
  InstallInputSystems(engine);
  EventSystem::Of(engine).Tap({x, y});
  return "";
}

std::string ScenarioInput::Button(Runtime& engine, const std::string& name, bool down) {
  InstallInputSystems(engine);
  TouchControls::SetButtonOverride(name, down);
  return "";
}

std::string ScenarioInput::Axis(Runtime& engine, const std::string& name, float value) {
  InstallInputSystems(engine);
  TouchControls::SetAxisOverride(name, value);
  return "";
}

}  // namespace fc
