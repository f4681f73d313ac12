/*
 * Runs the layout mode as a bracket round the HUD's normal state. Open records what each control
 * and its parents showed, switches off the touch handlers underneath and puts a handle on each
 * control; Close undoes this from the same records. In between, ShowSet decides which controls are
 * visible, the handles report presses and drags, and the edits themselves go to the ControlLayout
 * on the same object. The frame is not told of edits: it copies the selected control's rect after
 * every frame.
 */
#include "game/hud/control_layout_editor.hpp"

#include <algorithm>

#include "engine/input/touch_control.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/control_layout.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/menu_wiring.hpp"
#include "game/services/ads_manager.hpp"

namespace game {

namespace {

// Room between a control's edge and the frame round it, in reference pixels.
constexpr float kFrameMargin = 12.0f;

}  // namespace

void ControlLayoutEditor::Reflect(fc::Reflector<ControlLayoutEditor>& r) {
  using E = ControlLayoutEditor;
  r.Field("panelLayout", &E::panelLayout)
      .Field("panelMain", &E::panelMain)
      .Field("panelPause", &E::panelPause)
      .Field("panelBg", &E::panelBg)
      .Field("btnOpen", &E::btnOpen)
      .Field("btnPrev", &E::btnPrev)
      .Field("btnNext", &E::btnNext)
      .Field("btnSmaller", &E::btnSmaller)
      .Field("btnBigger", &E::btnBigger)
      .Field("btnReset", &E::btnReset)
      .Field("btnDone", &E::btnDone)
      .Field("setText", &E::setText)
      .Field("frame", &E::frame)
      .Field("driveSet", &E::driveSet)
      .Field("wheelSet", &E::wheelSet)
      .Field("cannonSet", &E::cannonSet)
      .Field("ladderSet", &E::ladderSet)
      .Field("onFootSet", &E::onFootSet)
      .Field("carrySet", &E::carrySet)
      .Field("helicopterSet", &E::helicopterSet)
      .Field("setTextIds", &E::setTextIds)
      .Property("open", &E::isOpen)
      .Property("set", &E::currentSet)
      .Op("Open", &E::Open)
      .Op("Close", &E::Close)
      .Op("ResetAll", &E::ResetAll);
}

void ControlHandle::Reflect(fc::Reflector<ControlHandle>& r) {
  r.Field("editor", &ControlHandle::editor);
}

void ControlHandle::OnPointerDown(const fc::PointerEvent&) {
  if (editor) editor->Select(gameObject());
}

void ControlHandle::OnDrag(const fc::PointerEvent& event) {
  // Touches count y down, rect transforms y up.
  if (editor) editor->Drag(gameObject(), {event.delta.x, -event.delta.y});
}

void ControlLayoutEditor::OnFirstFrame() {
  Wire();
}

// Called from the first frame and from Open, whichever comes first. The flag matters: a second set
// of listeners would make Next step two sets at a time.
void ControlLayoutEditor::Wire() {
  if (wired_) return;
  wired_ = true;
  menu::OnClick(btnOpen, [this] { Open(); });
  menu::OnClick(btnDone, [this] { Close(); });
  menu::OnClick(btnPrev, [this] { StepSet(-1); });
  menu::OnClick(btnNext, [this] { StepSet(+1); });
  menu::OnClick(btnSmaller, [this] { ResizeSelected(-ControlLayout::kScaleStep); });
  menu::OnClick(btnBigger, [this] { ResizeSelected(+ControlLayout::kScaleStep); });
  menu::OnClick(btnReset, [this] { ResetAll(); });
}

ControlLayout* ControlLayoutEditor::Layout() const {
  return gameObject().GetComponent<ControlLayout>();
}

// Gives null past the last set, which is what ends the loops over all sets. The order here must
// match setTextIds, since one index serves both.
const std::vector<fc::Ref<fc::GameObject>>* ControlLayoutEditor::Set(int index) const {
  const std::vector<fc::Ref<fc::GameObject>>* sets[] = {&driveSet,  &wheelSet, &cannonSet,    &ladderSet,
                                                        &onFootSet, &carrySet, &helicopterSet};
  return index >= 0 && index < static_cast<int>(std::size(sets)) ? sets[index] : nullptr;
}

int ControlLayoutEditor::SetCount() const {
  int count = 0;
  while (Set(count)) ++count;
  return count;
}

// The first record of an object wins. Parents are reached again through each control below them,
// and controls may be in several sets. Position and scale are not recorded, as those are what the
// player came to change and must survive Close.
void ControlLayoutEditor::Remember(fc::GameObject& object) {
  for (const Saved& s : saved_)
    if (s.object.get() == &object) return;
  Saved s;
  s.object = &object;
  s.active = object.activeSelf();
  if (auto* group = object.GetComponent<fc::CanvasGroup>()) {
    s.hasGroup = true;
    s.alpha = group->alpha;
  }
  if (auto* control = object.GetComponent<fc::TouchControl>()) {
    s.hasControl = true;
    s.visible = control->visible;
  }
  saved_.push_back(std::move(s));
}

void ControlLayoutEditor::Open() {
  if (open_ || !panelMain) return;
  Wire();
  open_ = true;
  saved_.clear();
  switchedOff_.clear();
  // Every touch handler of the HUD underneath goes quiet, so a drag moves a control and drives nothing.
  for (fc::Component* c : panelMain->GetComponentsInChildren<fc::Component>(true)) {
    // Handlers that are already off are not listed, so Close does not switch on something the game
    // had disabled. ControlHandles are passed over because the mode itself needs them.
    if (!c->enabled() || dynamic_cast<ControlHandle*>(c) || !dynamic_cast<fc::PointerHandler*>(c)) continue;
    c->SetEnabled(false);
    switchedOff_.emplace_back(c);
  }
  for (int k = 0; Set(k); ++k)
    for (const auto& control : *Set(k)) {
      if (!control) continue;
      // Climbs from the control to just below panelMain, the same path ShowSet later switches on,
      // so whatever it changes there has a record.
      for (fc::Transform* t = &control->transform(); t && &t->gameObject() != panelMain.get();
           t = t->parent())
        Remember(t->gameObject());
      auto* handle = control->GetComponent<ControlHandle>();
      // The handle stays on the control after Close, only disabled, and the next Open uses it
      // again.
      if (!handle) handle = control->AddComponent<ControlHandle>();
      handle->editor = this;
      handle->SetEnabled(true);
    }
  // The pause's banner would cover the mode's bar at the top.
  AdsManager::HideBanner();
  menu::Hide(panelPause);
  menu::Hide(panelBg);
  menu::Show(panelLayout);
  selected_.reset();
  // Must come after the loop above: it changes the active states, alphas and visibility that
  // Remember has to see untouched.
  ShowSet(set_);
}

void ControlLayoutEditor::Close() {
  if (!open_) return;
  open_ = false;
  if (ControlLayout* layout = Layout()) layout->Save();
  // The handles go off before the HUD's own handlers come back on, so the two do not take touches
  // together.
  for (int k = 0; Set(k); ++k)
    for (const auto& control : *Set(k))
      if (control)
        if (auto* handle = control->GetComponent<ControlHandle>()) handle->SetEnabled(false);
  // Back to front, so that each object ends as it was whatever order the sets named them in.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    fc::GameObject* object = it->object.get();
    // The object may have been destroyed while the mode was open.
    if (!object) continue;
    if (it->hasControl)
      if (auto* control = object->GetComponent<fc::TouchControl>()) control->SetVisible(it->visible);
    if (it->hasGroup)
      if (auto* group = object->GetComponent<fc::CanvasGroup>()) group->alpha = it->alpha;
    object->SetActive(it->active);
  }
  saved_.clear();
  for (const auto& c : switchedOff_)
    if (c) c->SetEnabled(true);
  switchedOff_.clear();
  selected_.reset();
  if (frame) frame->SetActive(false);
  menu::Hide(panelLayout);
  menu::Show(panelBg);
  menu::Show(panelPause);
  AdsManager::ShowBanner();
}

// Hides the controls outside the set first, then shows those in it with all their parents. The
// index is cut to the valid range.
void ControlLayoutEditor::ShowSet(int index) {
  set_ = std::clamp(index, 0, std::max(0, SetCount() - 1));
  const std::vector<fc::Ref<fc::GameObject>>* shown = Set(set_);
  auto inShown = [shown](const fc::Ref<fc::GameObject>& c) {
    return shown && std::find(shown->begin(), shown->end(), c) != shown->end();
  };
  // A control may belong to several sets, so it is hidden only if the shown set lacks it.
  for (int k = 0; Set(k); ++k)
    for (const auto& control : *Set(k))
      if (control && !inShown(control)) control->SetActive(false);
  if (shown)
    for (const auto& control : *shown) {
      if (!control) continue;
      for (fc::Transform* t = &control->transform(); t && &t->gameObject() != panelMain.get();
           t = t->parent()) {
        t->gameObject().SetActive(true);
        // A parent that is inactive or faded out would hide the control too, so the whole path is
        // made visible.
        if (auto* group = t->gameObject().GetComponent<fc::CanvasGroup>()) group->alpha = 1.0f;
      }
      // A control the mission keeps hidden for now (the carry button) is shown to be placed.
      if (auto* touch = control->GetComponent<fc::TouchControl>()) touch->SetVisible(true);
      control->transform().SetLocalScale(
          glm::vec3(MyUIHelper::RestScale(*control), MyUIHelper::RestScale(*control), 1.0f));
    }
  // The selection survives a change of set if the new set holds the same control.
  if (selected_ && !inShown(selected_)) selected_.reset();
  if (setText && set_ < static_cast<int>(setTextIds.size()))
    setText->text = GameLocalization::GetCL(setTextIds[static_cast<size_t>(set_)]);
}

void ControlLayoutEditor::StepSet(int step) {
  const int count = SetCount();
  if (!open_ || count == 0) return;
  // The second modulo wraps negative steps: with 7 sets, going back from 0 gives -1, then 6; going
  // on from 6 gives 0.
  ShowSet(((set_ + step) % count + count) % count);
}

fc::GameObject* ControlLayoutEditor::selected() const {
  return selected_.get();
}

void ControlLayoutEditor::Select(fc::GameObject& control) {
  if (open_) selected_ = &control;
}

// Moves the control under the finger, whichever one is selected; the handle's press has normally
// selected it already.
void ControlLayoutEditor::Drag(fc::GameObject& control, glm::vec2 delta) {
  if (!open_) return;
  if (ControlLayout* layout = Layout()) layout->Move(control, delta);
}

void ControlLayoutEditor::ResizeSelected(float step) {
  if (!open_ || !selected_) return;
  if (ControlLayout* layout = Layout()) layout->Resize(*selected_, step);
}

// Works with the mode closed as well, and ControlLayout saves the reset at once rather than on
// Done.
void ControlLayoutEditor::ResetAll() {
  if (ControlLayout* layout = Layout()) layout->Reset();
}

void ControlLayoutEditor::OnAfterFrame() {
  if (!frame) return;
  fc::GameObject* control = open_ ? selected_.get() : nullptr;
  auto* from = control ? control->GetComponent<fc::RectTransform>() : nullptr;
  auto* to = frame->GetComponent<fc::RectTransform>();
  // The frame shows only while the mode is open and a control with a rect is selected.
  frame->SetActive(from && to);
  if (!from || !to) return;
  // The controls' parents fill the screen as the layout panel does, so the rect carries over as it is.
  const float scale = control->transform().localScale().x;
  to->anchorMin = from->anchorMin;
  to->anchorMax = from->anchorMax;
  to->pivot = from->pivot;
  to->anchoredPosition = from->anchoredPosition;
  // The control's scale goes into the frame's size, so the margin stays the same at any scale: 100
  // wide at 1.5 gives 150 + 24 = 174.
  to->sizeDelta = from->sizeDelta * scale + glm::vec2(2.0f * kFrameMargin);
}

}  // namespace game
