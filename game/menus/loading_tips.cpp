/*
 * Draws a random id from a list and puts its localized text into a label.
 */
#include "game/menus/loading_tips.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

void LoadingTips::OnEnable() {
  // An empty list has no index to draw, so the label keeps the text it has.
  if (tipsIdList.empty() || !labelTips) return;
  int index = fc::Engine::Current()->random().Range(0, static_cast<int>(tipsIdList.size()));
  labelTips->text = GameLocalization::GetCL(tipsIdList[static_cast<size_t>(index)]);
}

void LoadingTips::Reflect(fc::Reflector<LoadingTips>& r) {
  r.Field("labelTips", &LoadingTips::labelTips).Field("tipsIdList", &LoadingTips::tipsIdList);
}

}  // namespace game
