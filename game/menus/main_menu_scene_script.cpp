#include "game/menus/main_menu_scene_script.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

bool MainMenuSceneScript::showGarageUI = false;

void MainMenuSceneScript::Reflect(fc::Reflector<MainMenuSceneScript>& r) {
  r.Static("showGarageUI", &showGarageUI);
}

}  // namespace game
