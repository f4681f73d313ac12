#include "engine/scene/type_registry.hpp"
#include "game/menus/auto_graphics.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/garage_scene.hpp"
#include "game/menus/loading_tips.hpp"
#include "game/menus/localization_text.hpp"
#include "game/menus/main_menu_scene_script.hpp"

namespace game {

void RegisterMenusTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.RegisterStatic<GameLocalization>("GameLocalization");
  registry.Register<MainMenuSceneScript>("MainMenuSceneScript");
  registry.Register<ClickSound>("ClickSound");
  registry.Register<LocalizationText>("LocalizationText");
  registry.Register<LoadingTips>("LoadingTips");
  registry.Register<GarageScene>("GarageScene");
  registry.Register<AutoGraphics>("AutoGraphics");
}

}  // namespace game
