/*
 * Runs a key remapping page: rows are instantiated once from a template, and their texts are
 * rewritten from the live key map whenever something changes. The data in rows holds default keys
 * only; the key in force is looked up through fc::KeyRemap each time, so no copy here can go
 * stale. Enabling builds and wires the page before the first refresh. A click starts a capture,
 * whose callback moves the key and refreshes again, while disabling the page ends a pending
 * capture.
 */
#include "game/menus/controls_script.hpp"

#include "engine/engine.hpp"
#include "engine/input/key_remap.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/menu_wiring.hpp"

namespace game {

namespace {

constexpr glm::vec4 kKeyColor{1.0f, 1.0f, 1.0f, 1.0f};
// Orange-red reads as a warning under the common colour-vision deficiencies as well, beside the note.
constexpr glm::vec4 kSharedColor{1.0f, 0.45f, 0.2f, 1.0f};
constexpr glm::vec4 kWaitingColor{1.0f, 0.85f, 0.3f, 1.0f};

// Looks up a direct or slash-separated child path such as "btnKey/Text" and gives null when the
// child or its component is missing, so callers test the result and a template may leave parts
// out.
template <class T>
T* ChildComponent(fc::GameObject& row, const char* child) {
  fc::Transform* t = row.transform().Find(child);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

fc::KeyRemap& Remap() {
  return fc::KeyRemap::Of(*fc::Engine::Current());
}

}  // namespace

void ControlsScript::OnEnable() {
  // The flags are set before the work and never cleared here, so opening the page again neither
  // duplicates rows nor adds a second click handler.
  if (!built_) {
    built_ = true;
    Build();
  }
  if (!wired_) {
    wired_ = true;
    Wire();
  }
  Refresh();
}

void ControlsScript::OnDisable() {
  // Forgetting the row matters as well as cancelling: the next OnEnable refreshes, and a row still
  // marked as listening would show the waiting text with no capture behind it.
  listeningRow_ = -1;
  if (fc::Engine* engine = fc::Engine::Current()) fc::KeyRemap::Of(*engine).CancelCapture();
}

void ControlsScript::Build() {
  if (!list || !rowTemplate) return;
  fc::Engine* engine = fc::Engine::Current();
  for (size_t i = 0; i < rows.size(); ++i) {
    fc::GameObject* row = engine->Instantiate(rowTemplate, std::nullopt, std::nullopt, &list->transform());
    if (!row) return;
    row->name = "row" + rows[i].name;
    // Rows stack downward from the top of the list: with a rowHeight of 50, row 2 sits at y =
    // -100.
    if (auto* place = row->GetComponent<fc::RectTransform>())
      place->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(i)});
    if (auto* label = ChildComponent<fc::Text>(*row, "Label"))
      label->text = GameLocalization::GetCL(rows[i].text);
    RowWidgets w;
    w.key = ChildComponent<fc::Text>(*row, "btnKey/Text");
    w.pad = ChildComponent<fc::Text>(*row, "btnPad/Text");
    // The handler captures i and pad by value, because both loop variables are gone by the time a
    // click arrives.
    for (bool pad : {false, true})
      if (auto* button = ChildComponent<fc::Button>(*row, pad ? "btnPad" : "btnKey"))
        menu::OnClick(fc::Ref<fc::Button>(button), [this, i, pad] { Listen(i, pad); });
    // Pushed for each row even when some of its texts are missing, so that widgets_[i] keeps
    // describing rows[i]; Refresh and the click handlers depend on the two indexes matching.
    widgets_.push_back(std::move(w));
  }
}

void ControlsScript::Wire() {
  menu::OnClick(btnReset, [this] { ResetKeys(); });
  menu::OnClick(btnDone, [this] { menu::Hide(fc::Ref<fc::GameObject>(&gameObject())); });
}

std::string ControlsScript::CurrentKey(size_t row, bool pad) const {
  const std::string& key = pad ? rows[row].pad : rows[row].key;
  return key.empty() ? std::string() : Remap().KeyFor(key);
}

bool ControlsScript::Shared(size_t row, bool pad) const {
  // Controls that share a key in the bindings file (one button carries or brakes, by play mode) are
  // meant to; only a key that now does the work of two different defaults is a clash.
  const std::string mine = CurrentKey(row, pad);
  // Controls without a key in this column never clash, however many of them there are.
  if (mine.empty()) return false;
  const std::string& myDefault = pad ? rows[row].pad : rows[row].key;
  for (size_t other = 0; other < rows.size(); ++other)
    for (bool otherPad : {false, true}) {
      if (other == row && otherPad == pad) continue;
      const std::string& theirDefault = otherPad ? rows[other].pad : rows[other].key;
      // Example: with defaults E and R, moving R's control to E makes both current keys E while
      // the defaults differ, so both cells are marked. Two rows that both default to E stay
      // unmarked, since they move together.
      if (theirDefault != myDefault && fc::KeyRemap::SameKey(CurrentKey(other, otherPad), mine)) return true;
    }
  return false;
}

bool ControlsScript::HasConflict() const {
  for (size_t row = 0; row < rows.size(); ++row)
    if (Shared(row, false) || Shared(row, true)) return true;
  return false;
}

void ControlsScript::Refresh() {
  // Bounded by both sizes because Build can stop early and leave fewer widgets than rows.
  for (size_t row = 0; row < widgets_.size() && row < rows.size(); ++row)
    for (bool pad : {false, true}) {
      fc::Text* text = (pad ? widgets_[row].pad : widgets_[row].key).get();
      if (!text) continue;
      // Only the one cell that is listening shows the prompt; the match needs both row and column,
      // as the row's other button keeps its key.
      if (listeningRow_ == static_cast<int>(row) && listeningPad_ == pad) {
        text->text = GameLocalization::GetCL(waitingText);
        text->color = kWaitingColor;
        continue;
      }
      const std::string key = CurrentKey(row, pad);
      text->text = key.empty() ? "-" : key;
      text->color = Shared(row, pad) ? kSharedColor : kKeyColor;
    }
  menu::SetActive(conflictNote, HasConflict());
}

void ControlsScript::Listen(size_t row, bool pad) {
  if (row >= rows.size()) return;
  const std::string defaultKey = pad ? rows[row].pad : rows[row].key;
  // A control with no default in this column cannot be remapped, because the default key is the
  // name under which Move records the change.
  if (defaultKey.empty()) return;
  listeningRow_ = static_cast<int>(row);
  listeningPad_ = pad;
  // The capture can outlast this component, so the callback holds a reference it can test instead
  // of a bare this.
  fc::Ref<ControlsScript> self(this);
  Remap().Capture([self, defaultKey, pad](const std::string& key) {
    ControlsScript* script = self.get();
    if (!script) return;
    // Cleared before the refresh below, otherwise the cell would keep its waiting text instead of
    // the resulting key.
    script->listeningRow_ = -1;
    // A keyboard key for a keyboard control and a gamepad button for a gamepad one; anything else,
    // and Escape, leaves the control as it was.
    const bool isPad = key.rfind("Pad ", 0) == 0;
    // Names of gamepad buttons start with "Pad ", so a captured "Pad A" is ignored when the
    // keyboard column is listening, and a captured "E" when the gamepad column is.
    if (!key.empty() && isPad == pad) Remap().Move(defaultKey, key);
    script->Refresh();
  });
  Refresh();
}

void ControlsScript::ResetKeys() {
  Remap().CancelCapture();
  Remap().Reset();
  Refresh();
}

void ControlsScript::Reflect(fc::Reflector<ControlsScript>& r) {
  r.Field("rows", &ControlsScript::rows)
      .Field("rowTemplate", &ControlsScript::rowTemplate)
      .Field("list", &ControlsScript::list)
      .Field("rowHeight", &ControlsScript::rowHeight)
      .Field("btnReset", &ControlsScript::btnReset)
      .Field("btnDone", &ControlsScript::btnDone)
      .Field("conflictNote", &ControlsScript::conflictNote)
      .Field("waitingText", &ControlsScript::waitingText)
      .Op("Refresh", &ControlsScript::Refresh)
      .Op("ResetKeys", &ControlsScript::ResetKeys);
}

}  // namespace game
