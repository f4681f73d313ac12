#include "engine/scene/type_registry.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

void RegisterMenusTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.RegisterStatic<GameLocalization>("GameLocalization");
}

}  // namespace game
