#pragma once

#include <string>

namespace fc {

class Runtime;
class GameObject;

// The scenario commands that touch the screen and the on-screen controls, in the scenario driver's
// terms: each returns an empty string when it was carried out and otherwise the reason it was not,
// which the runner reports as a failed check.
class ScenarioInput {
 public:
  // `click OBJECT`: a tap on the widget's centre through the normal routing.
  static std::string Click(Runtime& engine, GameObject& widget);
  // `press OBJECT` / `release OBJECT`.
  static std::string Press(Runtime& engine, GameObject& widget, bool down);
  // Moves the touch that Press holds on the widget to its centre plus offset.
  static std::string Drag(Runtime& engine, GameObject& widget, float dx, float dy);
  // `tap X Y` in reference coordinates from the top left. A tap that reaches nothing is still a tap.
  static std::string Tap(Runtime& engine, float x, float y);
  // `button NAME down|up` and `axis NAME VALUE`, held until changed.
  static std::string Button(Runtime& engine, const std::string& name, bool down);
  static std::string Axis(Runtime& engine, const std::string& name, float value);
};

}  // namespace fc
