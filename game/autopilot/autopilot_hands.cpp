/*
 * Carries out the autopilot's inputs through fc::ScenarioInput and writes the matching script
 * commands to the recording. Taps keep no state. Holds, buttons and axes are first compared with
 * what held_, buttons_ and axes_ remember, then sent, and a new state is stored and written only
 * when ScenarioInput returns an empty string. The maps therefore hold what was accepted rather
 * than what was asked, so a refused press can simply be asked for again next frame. LiftAll goes
 * through the same methods, which puts its releases in the recording too.
 */
#include "game/autopilot/autopilot_hands.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/engine.hpp"
#include "engine/input/scenario_input.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/event_system.hpp"
#include "game/autopilot/input_recording.hpp"

namespace game {

namespace {

// A name with a space is quoted so that it stays one word of the command; AttackButton is written
// bare.
std::string Quoted(const std::string& name) {
  return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

}  // namespace

// Looks through the active scene before the persistent one. When another object of the same name
// comes first the result is empty, because a command by that name would land on the wrong object.
std::string AutopilotHands::ScriptName(fc::Engine& engine, fc::GameObject& widget) {
  fc::GameObject* first = nullptr;
  for (fc::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    scene->ForEachObject([&](fc::GameObject& go) {
      // The walk goes on after a match, so the test on first keeps a later namesake from replacing
      // it.
      if (!first && go.name == widget.name) first = &go;
    });
    if (first) break;
  }
  return first == &widget ? widget.name : std::string();
}

void AutopilotHands::Write(const std::string& command) {
  if (recording_) recording_->AddInput(command);
}

bool AutopilotHands::Reaches(fc::Engine& engine, fc::GameObject& widget) {
  fc::InstallInputSystems(engine);
  return fc::EventSystem::Of(engine).Reaches(widget);
}

bool AutopilotHands::Tap(fc::Engine& engine, fc::GameObject& widget) {
  // A finger that would land on something else (a panel fading in over the widget) waits instead.
  if (!Reaches(engine, widget)) return false;
  // Looked up before the click, so the name fits the scene as it was when the finger landed.
  const std::string name = ScriptName(engine, widget);
  if (!fc::ScenarioInput::Click(engine, widget).empty()) return false;
  Write(name.empty() ? "# a tap on a widget that has no name of its own" : "click " + Quoted(name));
  return true;
}

void AutopilotHands::Hold(fc::Engine& engine, fc::GameObject& widget, bool down) {
  const std::string key = widget.name;
  auto it = held_.find(key);
  // Entries are keyed by name but compared by object: a new widget that takes over an old name
  // counts as not held and can be pressed.
  const bool holding = it != held_.end() && it->second.get() == &widget;
  if (holding == down) return;
  // Only a press has to reach the widget; a release must go through even when something covers it
  // by now.
  if (down && !Reaches(engine, widget)) return;
  const std::string name = ScriptName(engine, widget);
  if (!fc::ScenarioInput::Press(engine, widget, down).empty()) {
    // A widget that went away took the touch with it.
    if (!down) held_.erase(key);
    return;
  }
  if (down)
    held_[key] = &widget;
  else
    held_.erase(key);
  Write((down ? "press " : "release ") + Quoted(name));
}

bool AutopilotHands::Holding(const fc::GameObject& widget) const {
  auto it = held_.find(widget.name);
  return it != held_.end() && it->second.get() == &widget;
}

void AutopilotHands::Button(fc::Engine& engine, const std::string& name, bool down) {
  if (Holding(name) == down) return;
  if (!fc::ScenarioInput::Button(engine, name, down).empty()) return;
  buttons_[name] = down;
  Write("button " + Quoted(name) + (down ? " down" : " up"));
}

bool AutopilotHands::Holding(const std::string& button) const {
  auto it = buttons_.find(button);
  return it != buttons_.end() && it->second;
}

void AutopilotHands::Axis(fc::Engine& engine, const std::string& name, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  // The value as the script will read it back, so that the replay holds exactly the same.
  float held = static_cast<float>(std::strtod(text, nullptr));
  // A small negative value such as -0.004 prints as "-0.00" and reads back as minus zero; both the
  // number and its text become a plain 0.
  if (held == 0.0f) {
    held = 0.0f;
    std::snprintf(text, sizeof text, "0");
  }
  // Exact comparison works because both sides were read back from two-decimal text: 0.337 and
  // 0.341 both become 0.34, so the second sends nothing.
  if (AxisValue(name) == held) return;
  if (!fc::ScenarioInput::Axis(engine, name, held).empty()) return;
  axes_[name] = held;
  Write("axis " + Quoted(name) + " " + text);
}

float AutopilotHands::AxisValue(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void AutopilotHands::LiftAll(fc::Engine& engine) {
  // A copy, since Hold erases from held_ while the loop runs.
  std::map<std::string, fc::Ref<fc::GameObject>> held = held_;
  for (auto& [name, widget] : held)
    if (fc::GameObject* w = widget.get()) Hold(engine, *w, false);
  // Drops the entries whose widget no longer exists, which the loop passed over.
  held_.clear();
  for (auto& [name, down] : std::map<std::string, bool>(buttons_))
    if (down) Button(engine, name, false);
  for (auto& [name, value] : std::map<std::string, float>(axes_))
    if (value != 0.0f) Axis(engine, name, 0.0f);
}

}  // namespace game
