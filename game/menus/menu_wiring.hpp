#pragma once

#include <functional>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/click_sound.hpp"

// Small steps that every menu screen repeats, each safe on a reference the scene left empty.
namespace game::menu {

inline void Show(const fc::Ref<fc::GameObject>& panel) {
  if (panel) MyUIHelper::ShowPanel(panel.get());
}
inline void Hide(const fc::Ref<fc::GameObject>& panel) {
  if (panel) MyUIHelper::HidePanel(panel.get());
}
inline void SetActive(const fc::Ref<fc::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
inline bool IsActive(const fc::Ref<fc::GameObject>& object) {
  return object && object->activeInHierarchy();
}
inline void SetText(const fc::Ref<fc::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}
// Attaches a handler that starts with the button click unless told otherwise.
inline void OnClick(const fc::Ref<fc::Button>& button, std::function<void()> action, bool click = true) {
  if (!button) return;
  button->onClick.AddListener([action = std::move(action), click] {
    if (click) ClickSound::Click();
    action();
  });
}

}  // namespace game::menu
