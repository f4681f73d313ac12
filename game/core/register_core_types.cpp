#include "engine/scene/type_registry.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/core/start_point_script.hpp"

namespace game {

void RegisterCoreTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.RegisterStatic<MyGameSaver>("MyGameSaver");
  registry.Register<MyGameManager>("MyGameManager");
  registry.Register<StartPointScript>("StartPointScript");
  registry.Register<MySpawnManager>("MySpawnManager");
}

}  // namespace game
