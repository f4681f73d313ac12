#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/record_traits.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class GameObject;
class Template;
class Text;
}  // namespace fc

namespace game {

// One control of the remapping list: its caption and the keyboard key and gamepad button that do it in
// the bindings file (assets/input/bindings.json).
struct ControlRowData {
  std::string name;
  int text = 0;
  std::string key;
  std::string pad;

  static constexpr auto RecordFields() {
    return std::make_tuple(
        fc::RecordField{"name", &ControlRowData::name}, fc::RecordField{"text", &ControlRowData::text},
        fc::RecordField{"key", &ControlRowData::key}, fc::RecordField{"pad", &ControlRowData::pad});
  }
};

// The controls page of the settings: every control with its key and gamepad button. Tapping one waits
// for the next key or button pressed (Escape cancels) and moves the control's work there at once
// (fc::KeyRemap, kept in the preference store). A key that two controls now share is shown in red with
// a line saying so; reset gives every control its default key back.
class ControlsScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ControlsScript>& r);

  std::vector<ControlRowData> rows;
  // A row: "Label" (text), "btnKey" and "btnPad" (buttons, each with a text child "Text").
  fc::Asset<fc::Template> rowTemplate;
  // Where the rows go, top down, rowHeight apart (reference pixels).
  fc::Ref<fc::GameObject> list;
  float rowHeight = 50.0f;
  fc::Ref<fc::Button> btnReset, btnDone;
  // Shown while some key does two controls' work.
  fc::Ref<fc::GameObject> conflictNote;
  int waitingText = 0;

  void OnEnable();
  void OnDisable();

  // Shows every row's keys, marking the ones that two controls share.
  void Refresh();
  // Starts waiting for the key (pad false) or gamepad button (pad true) of row `row`.
  void Listen(size_t row, bool pad);
  void ResetKeys();
  bool HasConflict() const;

 private:
  struct RowWidgets {
    fc::Ref<fc::Text> key, pad;
  };
  void Build();
  void Wire();
  std::string CurrentKey(size_t row, bool pad) const;
  bool Shared(size_t row, bool pad) const;

  std::vector<RowWidgets> widgets_;
  bool built_ = false;
  bool wired_ = false;
  // The row and column waiting for a key, while one does.
  int listeningRow_ = -1;
  bool listeningPad_ = false;
};

}  // namespace game
