#include "engine/input/key_bindings.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/input/key_remap.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_navigator.hpp"

namespace fc {

namespace {

using Json = nlohmann::json;

bool ParseKey(const Json& e, const std::string& place, KeyBindings::Binding& b, std::string& unless,
              std::string& error) {
  using Kind = KeyBindings::Binding::Kind;
  if (!e.is_object()) {
    error = place + ": expected a binding object";
    return false;
  }
  auto text = [&](const char* field, Kind kind) {
    if (!e.contains(field)) return false;
    if (!e[field].is_string() || e[field].get<std::string>().empty()) return false;
    b.kind = kind;
    b.target = e[field].get<std::string>();
    return true;
  };
  if (e.contains("unless")) {
    if (!e["unless"].is_string() || e["unless"].get<std::string>().empty()) {
      error = place + "/unless: expected the name of an object";
      return false;
    }
    unless = e["unless"].get<std::string>();
  }
  if (text("axis", Kind::Axis)) {
    // Axes add up over every held key whatever is on screen, so they cannot yield.
    if (!unless.empty()) {
      error = place + "/unless: only button, hold and click bindings can yield";
      return false;
    }
    if (!e.contains("value") || !e["value"].is_number()) {
      error = place + ": expected an axis binding with a number \"value\"";
      return false;
    }
    b.value = e["value"].get<float>();
    return true;
  }
  if (text("button", Kind::Button) || text("hold", Kind::Hold) || text("click", Kind::Click)) return true;
  if (e.contains("click") && e["click"].is_array() && !e["click"].empty()) {
    for (const Json& name : e["click"])
      if (!name.is_string() || name.get<std::string>().empty()) {
        error = place + "/click: expected object names";
        return false;
      }
    b.kind = Kind::Click;
    b.target = e["click"][0].get<std::string>();
    for (size_t i = 1; i < e["click"].size(); ++i) b.orElse.push_back(e["click"][i].get<std::string>());
    return true;
  }
  error =
      place + ": expected one of {\"axis\", \"value\"}, {\"button\"}, {\"hold\"}, {\"click\"} with a name";
  return false;
}

// A binding or a list of them, as the file may give either.
Json AsList(const Json& entry) {
  return entry.is_array() ? entry : Json::array({entry});
}

}  // namespace

std::string KeyBindings::Normalise(std::string_view key) {
  std::string out(key);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

void KeyBindings::Add(std::string_view key, Binding binding, std::string unless) {
  defaults_[Normalise(key)].push_back({binding, unless});
  keys_[Normalise(key)].push_back({std::move(binding), std::move(unless)});
}

void KeyBindings::FollowRemap(Runtime& engine) {
  std::string text = engine.prefs().GetString(KeyRemap::kPreferenceKey);
  if (text == remapApplied_) return;
  // Keys held under the old table are let go first, so nothing stays pressed on a key that moved.
  remapApplied_ = text;
  ReleaseAll(engine);
  keys_ = defaults_;
  const auto moves = KeyRemap::Read(text);
  // Every moved key is cleared before any gets its new work, so two keys can swap.
  for (const auto& [from, to] : moves) keys_.erase(Normalise(from));
  for (const auto& [from, to] : moves) {
    auto it = defaults_.find(Normalise(from));
    if (it == defaults_.end()) continue;
    auto& entries = keys_[Normalise(to)];
    entries.insert(entries.end(), it->second.begin(), it->second.end());
  }
}

void KeyBindings::AddStick(std::string_view stick, StickBinding binding) {
  sticks_[Normalise(stick)].push_back(std::move(binding));
}

void KeyBindings::AddNavigation(std::string_view key, Navigation navigation) {
  navigation_[Normalise(key)] = navigation;
}

bool KeyBindings::Has(std::string_view key) const {
  const std::string name = Normalise(key);
  return keys_.count(name) > 0 || navigation_.count(name) > 0;
}

bool KeyBindings::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json j;
  JsonTextError problem;
  if (!ParseJsonText(text.str(), j, problem)) {
    error = file + " " + problem.ToString();
    return false;
  }
  if (!j.is_object()) {
    error = file + ": expected a JSON object with \"keys\", \"sticks\" or \"mouseDrag\"";
    return false;
  }
  // Parsed into a copy first, so a wrong file leaves the bindings as they were.
  KeyBindings parsed = *this;
  if (j.contains("keys")) {
    if (!j["keys"].is_object()) {
      error = file + " /keys: expected an object of key names";
      return false;
    }
    for (auto& [key, entry] : j["keys"].items()) {
      const Json list = AsList(entry);
      for (size_t i = 0; i < list.size(); ++i) {
        std::string place = file + " /keys/" + key + (entry.is_array() ? "/" + std::to_string(i) : "");
        Binding b;
        std::string unless;
        if (!ParseKey(list[i], place, b, unless, error)) return false;
        parsed.Add(key, std::move(b), std::move(unless));
      }
    }
  }
  if (j.contains("navigation")) {
    const Json& n = j["navigation"];
    if (!n.is_object()) {
      error = file + " /navigation: expected an object of \"up\", \"down\", \"left\", \"right\", \"submit\"";
      return false;
    }
    static const std::pair<const char*, Navigation> kMoves[] = {{"up", Navigation::Up},
                                                                {"down", Navigation::Down},
                                                                {"left", Navigation::Left},
                                                                {"right", Navigation::Right},
                                                                {"submit", Navigation::Submit}};
    for (auto& [name, keys] : n.items()) {
      // A named copy: clang 14 cannot capture a structured binding in a lambda.
      const std::string& moveName = name;
      const auto* move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                      [&](const auto& m) { return moveName == m.first; });
      if (move == std::end(kMoves)) {
        error =
            file + " /navigation/" + name + ": expected \"up\", \"down\", \"left\", \"right\" or \"submit\"";
        return false;
      }
      const Json list = AsList(keys);
      for (const Json& key : list) {
        if (!key.is_string() || key.get<std::string>().empty()) {
          error = file + " /navigation/" + name + ": expected key names";
          return false;
        }
        parsed.AddNavigation(key.get<std::string>(), move->second);
      }
    }
  }
  if (j.contains("sticks")) {
    if (!j["sticks"].is_object()) {
      error = file + " /sticks: expected an object of stick names";
      return false;
    }
    for (auto& [stick, entry] : j["sticks"].items()) {
      const Json list = AsList(entry);
      for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        std::string place = file + " /sticks/" + stick + (entry.is_array() ? "/" + std::to_string(i) : "");
        if (!e.is_object() || !e.contains("axis") || !e["axis"].is_string() ||
            (e.contains("scale") && !e["scale"].is_number())) {
          error = place + ": expected {\"axis\": NAME, \"scale\": NUMBER}";
          return false;
        }
        parsed.AddStick(stick, {e["axis"].get<std::string>(), e.value("scale", 1.0f)});
      }
    }
  }
  if (j.contains("mouseDrag")) {
    const Json& d = j["mouseDrag"];
    const std::string place = file + " /mouseDrag";
    if (!d.is_object() || !d.contains("button") || !d["button"].is_string() || !d.contains("axes") ||
        !d["axes"].is_array()) {
      error = place + ": expected {\"button\": \"Left|Right|Middle\", \"axes\": [...]}";
      return false;
    }
    const std::string button = d["button"].get<std::string>();
    if (button != "Left" && button != "Right" && button != "Middle") {
      error = place + "/button: expected \"Left\", \"Right\" or \"Middle\", not \"" + button + "\"";
      return false;
    }
    parsed.dragButton_ = button;
    parsed.drag_.clear();
    for (size_t i = 0; i < d["axes"].size(); ++i) {
      const Json& a = d["axes"][i];
      if (!a.is_object() || !a.contains("horizontal") || !a["horizontal"].is_string() ||
          !a.contains("vertical") || !a["vertical"].is_string() ||
          (a.contains("scale") && !a["scale"].is_number())) {
        error = place + "/axes/" + std::to_string(i) +
                ": expected {\"horizontal\": NAME, \"vertical\": NAME, \"scale\": NUMBER}";
        return false;
      }
      parsed.drag_.push_back(
          {a["horizontal"].get<std::string>(), a["vertical"].get<std::string>(), a.value("scale", 0.1f)});
    }
  }
  *this = std::move(parsed);
  return true;
}

void KeyBindings::UpdateAxis(const std::string& axis) {
  // Keys and sticks on one axis add up and opposite keys held together cancel out, as on a joystick;
  // once nothing holds it the axis goes back to the on-screen control. The sum stays within -1..1, or
  // within the largest value or scale bound to the axis where that is larger: a look axis reads like a
  // touch pad's drag, not like a stick.
  float sum = 0.0f;
  float limit = 1.0f;
  bool any = false;
  for (const std::string& key : held_) {
    auto it = keys_.find(key);
    if (it == keys_.end()) continue;
    for (const KeyEntry& entry : it->second)
      if (const Binding& b = entry.binding; b.kind == Binding::Kind::Axis && b.target == axis) {
        sum += b.value;
        limit = std::max(limit, std::fabs(b.value));
        any = true;
      }
  }
  for (const auto& [stick, value] : stickValues_) {
    auto it = sticks_.find(stick);
    if (it == sticks_.end()) continue;
    for (const StickBinding& b : it->second)
      if (b.axis == axis) {
        sum += value * b.scale;
        limit = std::max(limit, std::fabs(b.scale));
        any = true;
      }
  }
  if (any)
    TouchControls::SetAxisOverride(axis, std::clamp(sum, -limit, limit));
  else
    TouchControls::ClearAxisOverride(axis);
}

bool KeyBindings::Navigate(Runtime& engine, const std::string& key, bool down) {
  if (!down) return navigated_.erase(key) > 0;
  auto nav = navigation_.find(key);
  if (nav == navigation_.end() || held_.count(key) || navigated_.count(key)) return false;
  UiNavigator& navigator = UiNavigator::Of(engine);
  using D = UiNavigator::Direction;
  bool taken = false;
  switch (nav->second) {
    case Navigation::Up:
      taken = navigator.Move(D::Up);
      break;
    case Navigation::Down:
      taken = navigator.Move(D::Down);
      break;
    case Navigation::Left:
      taken = navigator.Move(D::Left);
      break;
    case Navigation::Right:
      taken = navigator.Move(D::Right);
      break;
    case Navigation::Submit:
      taken = navigator.Submit();
      break;
  }
  if (taken) navigated_.insert(key);
  return taken;
}

std::string KeyBindings::Apply(Runtime& engine, std::string_view keyName, bool down) {
  engine.NoteInput();
  const std::string key = Normalise(keyName);
  InstallInputSystems(engine);
  if (KeyRemap* remap = engine.GetSystem<KeyRemap>(); down && remap && remap->capturing()) {
    remap->Take(keyName);
    return "";
  }
  FollowRemap(engine);
  // While a navigable panel is up its keys step through it; a key already held for the game (the gas
  // pedal when the result panel comes) stays the game's until it is let go.
  if (Navigate(engine, key, down)) return "";
  auto it = keys_.find(key);
  if (it == keys_.end()) return "";
  const bool wasDown = held_.count(key) > 0;
  if (down == wasDown) return "";
  if (down)
    held_.insert(key);
  else
    held_.erase(key);
  EventSystem& events = EventSystem::Of(engine);
  // One key often serves several play modes (W walks on foot and holds the gas pedal in the truck), so a
  // key counts as carried out when any of its bindings took effect; the misses only matter otherwise.
  bool carried = false;
  std::string why;
  auto miss = [&](const std::string& reason) {
    if (!why.empty()) why += "; ";
    why += std::string(keyName) + " " + reason;
  };
  std::vector<Ref<GameObject>>& pressed = pressedWidgets_[key];
  if (!down) {
    // The release goes to what the press reached, even if another object of that name is active now.
    for (const Ref<GameObject>& widget : pressed)
      if (GameObject* go = widget.get()) events.ReleaseWidget(*go);
    carried = !pressed.empty();
    pressed.clear();
  }
  for (const KeyEntry& entry : it->second) {
    // A yielding binding is left out on purpose and so is neither carried out nor missed.
    if (!entry.unless.empty() && engine.Find(entry.unless)) continue;
    const Binding& b = entry.binding;
    switch (b.kind) {
      case Binding::Kind::Axis:
        UpdateAxis(b.target);
        carried = true;
        break;
      case Binding::Kind::Button:
        TouchControls::SetButtonOverride(b.target, down);
        carried = true;
        break;
      case Binding::Kind::Hold:
        if (!down) break;
        if (GameObject* widget = engine.Find(b.target)) {
          // A key holds its own widget or nothing: a press that would land on whatever covers it (the
          // cannon's stick fading in over a steering button) would hold that instead, and never let go.
          if (events.Reaches(*widget) && events.PressWidget(*widget)) {
            pressed.push_back(widget);
            carried = true;
          } else {
            miss("holds " + b.target + ", which takes no touch there");
          }
        } else {
          miss("holds " + b.target + ", which is not in the scene or not active");
        }
        break;
      case Binding::Kind::Click: {
        if (!down) break;
        // The first widget that a tap reaches is clicked; the others are not tapped at all.
        std::vector<std::string> names{b.target};
        names.insert(names.end(), b.orElse.begin(), b.orElse.end());
        bool clicked = false;
        for (const std::string& name : names) {
          GameObject* widget = engine.Find(name);
          if (widget && (names.size() == 1 || events.Reaches(*widget)) && events.ClickWidget(*widget)) {
            clicked = true;
            break;
          }
        }
        if (clicked) {
          carried = true;
        } else if (names.size() == 1) {
          miss("clicks " + b.target +
               (engine.Find(b.target) ? ", which takes no tap there"
                                      : ", which is not in the scene or not active"));
        } else {
          std::string list;
          for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
          miss("clicks the first of " + list + " that takes a tap, and none does");
        }
        break;
      }
    }
  }
  // A release of a key whose press reached nothing has nothing to undo.
  if (!down) return "";
  return carried ? "" : why;
}

void KeyBindings::SetStick(std::string_view stickName, float value) {
  const std::string stick = Normalise(stickName);
  auto it = sticks_.find(stick);
  if (it == sticks_.end()) return;
  if (std::fabs(value) < kStickDeadZone) value = 0.0f;
  auto old = stickValues_.find(stick);
  const float before = old == stickValues_.end() ? 0.0f : old->second;
  if (value == before) return;
  if (value == 0.0f)
    stickValues_.erase(stick);
  else
    stickValues_[stick] = std::clamp(value, -1.0f, 1.0f);
  for (const StickBinding& b : it->second) UpdateAxis(b.axis);
}

void KeyBindings::BeginDrag() {
  if (drag_.empty()) return;
  dragging_ = true;
  dragMoved_ = glm::vec2(0.0f);
}

void KeyBindings::AddDragMovement(glm::vec2 referencePixels) {
  if (dragging_) dragMoved_ += referencePixels;
}

void KeyBindings::LatchDrag() {
  if (!dragging_) return;
  // Screen y grows downwards; the pads' vertical axes are up positive.
  for (const DragAxes& a : drag_) {
    TouchControls::SetAxisOverride(a.horizontal, dragMoved_.x * a.scale);
    TouchControls::SetAxisOverride(a.vertical, -dragMoved_.y * a.scale);
  }
  dragMoved_ = glm::vec2(0.0f);
}

void KeyBindings::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  dragMoved_ = glm::vec2(0.0f);
  for (const DragAxes& a : drag_) {
    TouchControls::ClearAxisOverride(a.horizontal);
    TouchControls::ClearAxisOverride(a.vertical);
  }
}

void KeyBindings::ReleaseAll(Runtime& engine) {
  const std::set<std::string, std::less<>> keys = held_;
  for (const std::string& key : keys) Apply(engine, key, false);
  const std::map<std::string, float, std::less<>> sticks = stickValues_;
  for (const auto& [stick, value] : sticks) SetStick(stick, 0.0f);
  navigated_.clear();
  EndDrag();
}

}  // namespace fc
