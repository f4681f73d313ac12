// The control sets of the four play modes and the hint bubble: the part of MyGUIManager that follows the
// mission's stages.
#include <algorithm>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

namespace {

using ObjectList = std::vector<fc::Ref<fc::GameObject>>;

bool Contains(const ObjectList& list, const fc::Ref<fc::GameObject>& object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

// Hides every control of `from` that stands in none of `keep`, each once.
void HideOutside(const ObjectList& from, std::initializer_list<const ObjectList*> keep) {
  // A control that stands in more than one list must be faded by a single call, so callers pass
  // the lists they have already handled in `keep` along with the set about to be shown. With an
  // empty `keep`, every control in `from` that is still there is hidden.
  for (auto& control : from) {
    if (!control) continue;
    bool kept =
        std::any_of(keep.begin(), keep.end(), [&](const ObjectList* l) { return Contains(*l, control); });
    if (!kept) MyUIHelper::HidePanel(control.get());
  }
}

void ShowAll(const ObjectList& list) {
  for (auto& control : list)
    if (control) MyUIHelper::ShowPanel(control.get());
}

}  // namespace

// Switches controls off with SetActive instead of a fade. A control that stands in both vehicle
// lists stays on, because the list in use is checked before anything is dropped.
void MyGUIManager::ShowCarController() {
  // The drive controls are on from the scene's start; only the other vehicle's set goes, at once.
  const ObjectList& drop = MyGameManager::helicopter ? carControllerList : helicopterControllerList;
  const ObjectList& keep = MyGameManager::helicopter ? helicopterControllerList : carControllerList;
  for (auto& control : drop)
    if (control && !Contains(keep, control)) control->SetActive(false);
}

// The hides come first and the shows last. Each pass also keeps the lists handled before it: a
// control in both the car and the ladder list but not in the gun list is faded by the car pass and
// skipped by the ladder pass. Gun controls are in every keep list, so those already on screen get
// no hide, though ShowAll still fades them in again from alpha 0.
void MyGUIManager::ShowWaterGunController() {
  if (panelMiniMap) MyUIHelper::HidePanel(panelMiniMap.get());
  HideOutside(carControllerList, {&gunControllerList});
  HideOutside(helicopterControllerList, {&gunControllerList, &carControllerList});
  HideOutside(ladderControllerList, {&gunControllerList, &carControllerList, &helicopterControllerList});
  ShowAll(gunControllerList);
  if (MyGameManager::helicopter && touchPadHelicopter) touchPadHelicopter->SetActive(true);
}

void MyGUIManager::ShowFpsController() {
  if (panelMiniMap) MyUIHelper::HidePanel(panelMiniMap.get());
  HideOutside(carControllerList, {&fpsControllerList});
  HideOutside(helicopterControllerList, {&fpsControllerList, &carControllerList});
  HideOutside(ladderControllerList, {&fpsControllerList, &carControllerList, &helicopterControllerList});
  ShowAll(fpsControllerList);
  if (MyGameManager::helicopter && touchPadHelicopter) touchPadHelicopter->SetActive(false);
}

// Nothing is kept back from the hide here, so a control in both the car and the ladder list is
// hidden and then shown. It ends visible only because ShowPanel runs second and cancels the
// pending fade together with its deactivation. The helicopter and gun lists are left as they are.
void MyGUIManager::ShowLadderController() {
  if (panelMiniMap) MyUIHelper::HidePanel(panelMiniMap.get());
  HideOutside(carControllerList, {});
  ShowAll(ladderControllerList);
}

void MyGUIManager::ShowBubble() {
  if (bubbleTextIdList.empty()) return;
  fc::Engine& engine = *fc::Engine::Current();
  // The result is used directly as an index, so this relies on Range leaving out its upper bound:
  // three ids must give 0, 1 or 2.
  const int index = engine.random().Range(0, static_cast<int>(bubbleTextIdList.size()));
  if (labelBubble) labelBubble->text = GameLocalization::GetCL(bubbleTextIdList[index]);
  if (!panelBubble) return;
  MyUIHelper::ShowPanel(panelBubble.get());
  // The 3 seconds start with the fade-in, not after it. The panel is tested again inside the call
  // because it may be gone by then.
  fc::Tween::DelayedCall(&gameObject(), 3.0f, [this] {
    if (panelBubble) MyUIHelper::HidePanel(panelBubble.get());
  });
}

}  // namespace game
