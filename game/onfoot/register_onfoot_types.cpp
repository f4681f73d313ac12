#include "engine/scene/type_registry.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/onfoot/weapon_change.hpp"

namespace game {

void RegisterOnfootTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.Register<FPSController>("FPSController");
  registry.Register<WeaponChange>("WeaponChange");
}

}  // namespace game
