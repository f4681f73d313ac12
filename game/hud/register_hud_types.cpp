#include "engine/scene/type_registry.hpp"
#include "game/hud/map_script.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/hud/ui_store.hpp"

namespace game {

void RegisterHudTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.Register<MyGUIManager>("MyGUIManager");
  registry.Register<MapScript>("MapScript");
  registry.Register<UIStore>("UIStore");
}

}  // namespace game
