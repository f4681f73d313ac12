/*
 * Keeps a map from control name to the player's offset and scale, and turns it into changes of the
 * controls' rects. On creation the saved text is read and laid over the places the game gave;
 * after that Move, Resize and Reset each change the rect and the map together. The map holds
 * right-handed offsets, and the sign of x is turned only on the way to or from the screen. Edits
 * reach the preference store through Save, which Reset calls itself and other edits leave to the
 * caller.
 */
#include "game/hud/control_layout.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_screen_rect.hpp"
#include "game/hud/left_handed_layout.hpp"
#include "game/hud/my_ui_helper.hpp"

namespace game {

namespace {

// One shared empty list, so that Controls can return a reference even when the object has no
// LeftHandedLayout.
const std::vector<fc::Ref<fc::GameObject>>& NoControls() {
  static const std::vector<fc::Ref<fc::GameObject>> none;
  return none;
}

}  // namespace

void ControlLayout::Reflect(fc::Reflector<ControlLayout>& r) {
  r.Op("Reset", &ControlLayout::Reset).Op("Save", &ControlLayout::Save);
}

const std::vector<fc::Ref<fc::GameObject>>& ControlLayout::Controls() const {
  const auto* mirror = gameObject().GetComponent<LeftHandedLayout>();
  return mirror ? mirror->controls : NoControls();
}

bool ControlLayout::Mirrored() const {
  const auto* mirror = gameObject().GetComponent<LeftHandedLayout>();
  return mirror && mirror->mirrored;
}

void ControlLayout::OnCreate() {
  fc::PreferenceStore& prefs = fc::Engine::Current()->prefs();
  if (!prefs.HasKey(kPreferenceKey)) return;
  std::vector<std::string> problems;
  places_ = Read(prefs.GetString(kPreferenceKey), &problems);
  for (const std::string& problem : problems)
    fc::LogError("hud", std::string("saved value ") + kPreferenceKey + ": " + problem);
  // A saved name that matches no control stays in the map, and the next Save writes it back.
  for (const auto& control : Controls()) {
    if (!control) continue;
    auto it = places_.find(control->name);
    // The control still stands where the game put it, so the whole saved offset is added, starting
    // from an empty Place.
    if (it != places_.end()) Apply(*control, Place{}, it->second);
  }
}

// Adds only the difference to the current position, so `from` must be the place the control has
// now, or it drifts. Offsets of 30 to 50 move it by +20 in x, or by -20 when mirrored. The scale
// is absolute and needs no `from`.
void ControlLayout::Apply(fc::GameObject& control, const Place& from, const Place& to) const {
  auto* rect = control.GetComponent<fc::RectTransform>();
  if (!rect) return;
  glm::vec2 shift = to.offset - from.offset;
  if (Mirrored()) shift.x = -shift.x;
  rect->SetAnchoredPosition(rect->anchoredPosition2D() + shift);
  MyUIHelper::SetRestScale(control, to.scale);
}

// Places are found by object name, so two controls with the same name would share one.
ControlLayout::Place ControlLayout::PlaceOf(const fc::GameObject& control) const {
  auto it = places_.find(control.name);
  return it == places_.end() ? Place{} : it->second;
}

bool ControlLayout::IsArranged(const fc::GameObject& control) const {
  return places_.count(control.name) != 0;
}

void ControlLayout::Move(fc::GameObject& control, glm::vec2 delta) {
  // The centre stays on the screen, so a control dragged off the edge can always be dragged back.
  const fc::UiScreenRect screen = control.transform().parent()
                                      ? fc::UiLayout::ScreenRect(control.transform().parent()->gameObject())
                                      : fc::UiLayout::ScreenRect(control);
  // Screen rects count y down and `delta` counts y up, hence the turned sign here and back below.
  // With the centre at y 1000, the lower edge at 1080 and a delta of -200, the target 1200 is cut
  // to 1080 and the delta becomes -80.
  const glm::vec2 centre = fc::UiLayout::ScreenRect(control).center();
  const glm::vec2 target = glm::clamp(centre + glm::vec2(delta.x, -delta.y), screen.min(), screen.max());
  delta = {target.x - centre.x, centre.y - target.y};
  const Place from = PlaceOf(control);
  Place to = from;
  to.offset += Mirrored() ? glm::vec2(-delta.x, delta.y) : delta;
  // Cut before Apply, so that the rect moves exactly as far as the kept offset changes.
  to.offset =
      glm::clamp(to.offset, glm::vec2(-kMaxOffsetX, -kMaxOffsetY), glm::vec2(kMaxOffsetX, kMaxOffsetY));
  Apply(control, from, to);
  places_[control.name] = to;
}

// At 1.0 a step of 0.1 gives 11 whole steps, so 1.1; at 1.6 another step up rounds to 1.7 and is
// cut back to 1.6.
void ControlLayout::Resize(fc::GameObject& control, float step) {
  const Place from = PlaceOf(control);
  Place to = from;
  // Rounded to the step, so that steps up and down meet again exactly.
  to.scale = std::clamp(std::round((from.scale + step) / kScaleStep) * kScaleStep, kMinScale, kMaxScale);
  Apply(control, from, to);
  places_[control.name] = to;
}

void ControlLayout::Reset() {
  // The controls go back before the map is cleared, because PlaceOf needs the old offsets to undo
  // them.
  for (const auto& control : Controls())
    if (control && IsArranged(*control)) Apply(*control, PlaceOf(*control), Place{});
  places_.clear();
  Save();
}

void ControlLayout::Save() const {
  fc::PreferenceStore& prefs = fc::Engine::Current()->prefs();
  std::map<std::string, Place> kept;
  for (const auto& [name, place] : places_)
    if (place != Place{}) kept[name] = place;
  // A failed write is kept for the run and written again by the store; the HUD keeps the arrangement.
  if (kept.empty())
    (void)prefs.DeleteKey(kPreferenceKey);
  else
    (void)prefs.SetString(kPreferenceKey, Write(kept));
}

std::string ControlLayout::Write(const std::map<std::string, Place>& places) {
  nlohmann::json j = nlohmann::json::object();
  // Tenths of a pixel and hundredths of the size are all a finger sets; the text stays short.
  auto rounded = [](float value, double per) { return std::round(static_cast<double>(value) * per) / per; };
  // Rounded as doubles, so that a scale of 1.1 is written as 1.1 and not with the float's stray
  // digits.
  for (const auto& [name, place] : places)
    j[name] = {rounded(place.offset.x, 10.0), rounded(place.offset.y, 10.0), rounded(place.scale, 100.0)};
  return j.dump();
}

std::map<std::string, ControlLayout::Place> ControlLayout::Read(std::string_view text,
                                                                std::vector<std::string>* problems) {
  std::map<std::string, Place> places;
  auto problem = [problems](std::string what) {
    if (problems) problems->push_back(std::move(what));
  };
  // With exceptions off, text that does not parse gives a discarded value, which is not an object
  // and so takes the same way out as JSON of another type.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    problem("expected an object of controls, each [dx, dy, scale]; every control left in its place");
    return places;
  }
  for (const auto& [name, value] : j.items()) {
    const bool numbers = value.is_array() && value.size() == 3 &&
                         std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) {
                           return v.is_number() && std::isfinite(v.get<double>());
                         });
    if (!numbers) {
      problem("control \"" + fc::ShortText(name) +
              "\": expected [dx, dy, scale] with three numbers; left in its place");
      continue;
    }
    Place place;
    place.offset = glm::clamp(glm::vec2(value[0].get<float>(), value[1].get<float>()),
                              glm::vec2(-kMaxOffsetX, -kMaxOffsetY), glm::vec2(kMaxOffsetX, kMaxOffsetY));
    place.scale = std::clamp(value[2].get<float>(), kMinScale, kMaxScale);
    places[name] = place;
  }
  return places;
}

}  // namespace game
