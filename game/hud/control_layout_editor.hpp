#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class GameObject;
class Text;
}  // namespace fc

namespace game {

class ControlLayout;

// The layout mode, opened from the pause panel: one control set at a time (drive with buttons, drive
// with the wheel, cannon, ladder, on foot, carrying, helicopter) is shown whatever the mission is doing,
// and a control dragged moves, the selected one is framed and grows or shrinks with the + and −
// buttons. Nothing of the HUD underneath works meanwhile: every touch handler under `panelMain` is
// switched off and each shown control takes touches through a ControlHandle instead. Done keeps the
// arrangement (ControlLayout) and puts every control, and what it showed, back as it was.
class ControlLayoutEditor final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ControlLayoutEditor>& r);

  fc::Ref<fc::GameObject> panelLayout;
  fc::Ref<fc::GameObject> panelMain;
  // The panels the mode is opened from and goes back to.
  fc::Ref<fc::GameObject> panelPause;
  fc::Ref<fc::GameObject> panelBg;
  fc::Ref<fc::Button> btnOpen, btnPrev, btnNext, btnSmaller, btnBigger, btnReset, btnDone;
  fc::Ref<fc::Text> setText;
  // The frame round the selected control.
  fc::Ref<fc::GameObject> frame;
  // The sets in the order Prev and Next step through, each with its name in the localization table.
  std::vector<fc::Ref<fc::GameObject>> driveSet, wheelSet, cannonSet, ladderSet, onFootSet, carrySet,
      helicopterSet;
  std::vector<int> setTextIds;

  void OnFirstFrame();
  void OnAfterFrame();

  bool isOpen() const { return open_; }
  int currentSet() const { return set_; }
  fc::GameObject* selected() const;

  void Open();
  void Close();
  void StepSet(int step);
  void Select(fc::GameObject& control);
  void Drag(fc::GameObject& control, glm::vec2 delta);
  void ResizeSelected(float step);
  void ResetAll();

 private:
  // What a shown control and the objects above it were before the mode, put back on Done.
  struct Saved {
    fc::Ref<fc::GameObject> object;
    bool active = false;
    float alpha = 1.0f;
    bool hasGroup = false;
    bool visible = true;
    bool hasControl = false;
  };
  const std::vector<fc::Ref<fc::GameObject>>* Set(int index) const;
  int SetCount() const;
  void ShowSet(int index);
  void Remember(fc::GameObject& object);
  ControlLayout* Layout() const;
  void Wire();

  bool open_ = false;
  bool wired_ = false;
  int set_ = 0;
  fc::Ref<fc::GameObject> selected_;
  std::vector<Saved> saved_;
  std::vector<fc::Ref<fc::Component>> switchedOff_;
};

// Takes the touches of one control in the layout mode and hands them to the editor.
class ControlHandle final : public fc::Component, public fc::PointerHandler {
 public:
  static void Reflect(fc::Reflector<ControlHandle>& r);

  fc::Ref<ControlLayoutEditor> editor;

  void OnPointerDown(const fc::PointerEvent& event) override;
  void OnDrag(const fc::PointerEvent& event) override;
};

}  // namespace game
