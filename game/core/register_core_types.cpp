/*
 * Registers the core classes, and two from the HUD folder, with the engine's type registry under
 * the names given as strings.
 */
#include "engine/scene/type_registry.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/core/notice_bar.hpp"
#include "game/core/start_point_script.hpp"
#include "game/core/start_scene_script.hpp"
#include "game/hud/anim.hpp"
#include "game/hud/my_ui_helper.hpp"

namespace game {

void RegisterCoreTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // MyGameSaver and MyLevelLoader have only static members and are no components, so they go
  // through RegisterStatic; MyGameManager, MySpawnManager and NoticeBar derive from fc::Component
  // and use Register.
  registry.RegisterStatic<MyGameSaver>("MyGameSaver");
  registry.Register<MyGameManager>("MyGameManager");
  registry.Register<StartPointScript>("StartPointScript");
  registry.Register<MySpawnManager>("MySpawnManager");
  registry.RegisterStatic<MyLevelLoader>("MyLevelLoader");
  registry.Register<StartSceneScript>("StartSceneScript");
  registry.RegisterStatic<MyUIHelper>("MyUIHelper");
  registry.Register<Anim>("Anim");
  registry.Register<NoticeBar>("NoticeBar");
}

}  // namespace game
