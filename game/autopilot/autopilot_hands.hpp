#pragma once

#include <map>
#include <string>

#include "engine/scene/object.hpp"

namespace fc {
class Engine;
class GameObject;
}  // namespace fc

namespace game {

class InputRecording;

// The autopilot's fingers: they touch what a player's fingers touch and nothing else. A tap or a held
// touch on a widget goes through the UI event system, as a finger's would; the on-screen sticks, pads
// and buttons are held by their control names. Every input that took effect is written down as the
// scenario command that repeats it; one that did not (the widget is covered or gone) changes nothing and
// is not written. An input that is already in the wanted state is not repeated.
class AutopilotHands {
 public:
  explicit AutopilotHands(InputRecording* recording) : recording_(recording) {}

  // Whether a finger on the widget's centre would reach it (on screen, not covered, taking touches).
  static bool Reaches(fc::Engine& engine, fc::GameObject& widget);
  // A tap on a widget's centre; true when it reached the widget. Nothing happens while it would not.
  bool Tap(fc::Engine& engine, fc::GameObject& widget);
  // A finger held on a widget (the drive pedals and steering buttons) or lifted from it.
  void Hold(fc::Engine& engine, fc::GameObject& widget, bool down);
  bool Holding(const fc::GameObject& widget) const;
  // An on-screen control button held or let go, by its control name.
  void Button(fc::Engine& engine, const std::string& name, bool down);
  bool Holding(const std::string& button) const;
  // An on-screen stick or pad held at a value, by its axis name; kept to two decimals, as written.
  void Axis(fc::Engine& engine, const std::string& name, float value);
  float AxisValue(const std::string& name) const;
  // Every finger off the screen.
  void LiftAll(fc::Engine& engine);

 private:
  // The name that finds this widget first, as a script finds it; empty when another comes first.
  static std::string ScriptName(fc::Engine& engine, fc::GameObject& widget);
  void Write(const std::string& command);

  InputRecording* recording_;
  std::map<std::string, fc::Ref<fc::GameObject>> held_;
  std::map<std::string, bool> buttons_;
  std::map<std::string, float> axes_;
};

}  // namespace game
