#include "game/hud/my_ui_helper.hpp"

#include <unordered_map>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace game {

namespace {

uint64_t Key(const fc::GameObject& panel) {
  fc::ObjectHandle h = panel.handle();
  return (uint64_t{h.generation} << 32) | h.index;
}

struct Transition {
  fc::ObjectHandle panel;
  fc::TweenHandle alpha;
};

// The alpha tween of each panel's latest transition. Handles of finished tweens are harmless to cancel;
// the table is swept of them now and then so that it stays as small as the set of panels in motion.
std::unordered_map<uint64_t, Transition>& AlphaTransitions() {
  static std::unordered_map<uint64_t, Transition> table;
  return table;
}

// Drops the running alpha transition of the panel, with the deactivation a hide would end in.
void CancelAlpha(const fc::GameObject& panel) {
  auto& table = AlphaTransitions();
  if (auto it = table.find(Key(panel)); it != table.end()) {
    it->second.alpha.Cancel();
    table.erase(it);
  }
}

void RememberAlpha(const fc::GameObject& panel, fc::TweenHandle alpha) {
  auto& table = AlphaTransitions();
  // A panel that is gone may have gone with its engine (tests run many in one process), so its tween
  // handle is not asked.
  if (table.size() > 64)
    std::erase_if(table, [](const auto& entry) {
      return !fc::Object::Resolve(entry.second.panel) || !entry.second.alpha.IsRunning();
    });
  table[Key(panel)] = Transition{panel.handle(), alpha};
}

// The player's sizes of the panels they scaled, swept of panels that are gone now and then.
std::unordered_map<uint64_t, std::pair<fc::ObjectHandle, float>>& RestScales() {
  static std::unordered_map<uint64_t, std::pair<fc::ObjectHandle, float>> table;
  return table;
}

fc::TweenHandle AlphaTween(fc::CanvasGroup* group, float to) {
  fc::TweenHandle h = fc::Tween::Alpha(group, to, MyUIHelper::kTime);
  h.SetEase(fc::Ease::easeInSine).SetIgnoreTimeScale();
  return h;
}

}  // namespace

fc::CanvasGroup* MyUIHelper::CanvasGroupOf(fc::GameObject& panel) {
  if (auto* group = panel.GetComponent<fc::CanvasGroup>()) return group;
  return panel.AddComponent<fc::CanvasGroup>();
}

void MyUIHelper::ShowPanel(fc::GameObject* panel) {
  ShowPanel(panel, {});
}

void MyUIHelper::ShowPanel(fc::GameObject* panel, std::function<void()> onCompleteAction) {
  if (!panel) return;
  fc::CanvasGroup* group = CanvasGroupOf(*panel);
  CancelAlpha(*panel);
  group->alpha = 0.0f;
  panel->SetActive(true);
  fc::TweenHandle alpha = AlphaTween(group, 1.0f);
  alpha.SetFrom(0.0f);
  RememberAlpha(*panel, alpha);

  const float rest = RestScale(*panel);
  const glm::vec3 from(kShowScale * rest);
  panel->transform().SetLocalScale(from);
  fc::TweenHandle scale = fc::Tween::Scale(panel, glm::vec3(rest), kTime);
  scale.SetFrom(from).SetEase(fc::Ease::easeInSine).SetIgnoreTimeScale();
  if (onCompleteAction) scale.SetOnComplete(std::move(onCompleteAction));
}

void MyUIHelper::SetRestScale(fc::GameObject& panel, float scale) {
  auto& table = RestScales();
  if (table.size() > 256)
    std::erase_if(table, [](const auto& entry) { return !fc::Object::Resolve(entry.second.first); });
  if (scale == 1.0f)
    table.erase(Key(panel));
  else
    table[Key(panel)] = {panel.handle(), scale};
  panel.transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

float MyUIHelper::RestScale(const fc::GameObject& panel) {
  const auto& table = RestScales();
  auto it = table.find(Key(panel));
  return it == table.end() ? 1.0f : it->second.second;
}

void MyUIHelper::HidePanel(fc::GameObject* panel) {
  if (!panel) return;
  fc::CanvasGroup* group = CanvasGroupOf(*panel);
  CancelAlpha(*panel);
  fc::Ref<fc::GameObject> target = panel;
  fc::TweenHandle alpha = AlphaTween(group, 0.0f);
  alpha.SetOnComplete([target] {
    if (target) target->SetActive(false);
  });
  RememberAlpha(*panel, alpha);
}

void MyUIHelper::SetColor(fc::GameObject* object, glm::vec4 color, float time, float delay) {
  if (!object) return;
  fc::Ref<fc::Image> image = object->GetComponent<fc::Image>();
  if (!image) return;
  fc::TweenHandle h = fc::Tween::ColorValue(
      object,
      [image](glm::vec4 c) {
        if (image) image->color = c;
      },
      image->color, color, time);
  h.SetDelay(delay).SetIgnoreTimeScale();
}

void MyUIHelper::Fade(fc::GameObject* object, float alpha) {
  if (!object) return;
  fc::CanvasGroup* group = CanvasGroupOf(*object);
  CancelAlpha(*object);
  RememberAlpha(*object, AlphaTween(group, alpha));
}

namespace {
void ShowPanelFromScript(fc::Ref<fc::GameObject> panel) {
  MyUIHelper::ShowPanel(panel.get());
}
void HidePanelFromScript(fc::Ref<fc::GameObject> panel) {
  MyUIHelper::HidePanel(panel.get());
}
void SetColorFromScript(fc::Ref<fc::GameObject> object, glm::vec4 color, float time, float delay) {
  MyUIHelper::SetColor(object.get(), color, time, delay);
}
void FadeFromScript(fc::Ref<fc::GameObject> object, float alpha) {
  MyUIHelper::Fade(object.get(), alpha);
}
}  // namespace

void MyUIHelper::Reflect(fc::Reflector<MyUIHelper>& r) {
  r.StaticOp("ShowPanel", &ShowPanelFromScript)
      .StaticOp("HidePanel", &HidePanelFromScript)
      .StaticOp("SetColor", &SetColorFromScript)
      .StaticOp("Fade", &FadeFromScript);
}

}  // namespace game
