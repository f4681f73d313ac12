/*
 * Enters the on-foot component classes in the engine's type registry, each under a string equal to
 * its class name.
 */
#include "engine/scene/type_registry.hpp"
#include "game/onfoot/axe_controller.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/onfoot/fps_mask.hpp"
#include "game/onfoot/weapon_change.hpp"
#include "game/onfoot/weapon_controller.hpp"
#include "game/onfoot/weapon_smouth.hpp"

namespace game {

void RegisterOnfootTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // The string is a literal of its own, so renaming the class does not change the registered name.
  registry.Register<FPSController>("FPSController");
  registry.Register<FPSMask>("FPSMask");
  registry.Register<WeaponChange>("WeaponChange");
  registry.Register<WeaponController>("WeaponController");
  registry.Register<AxeController>("AxeController");
  registry.Register<WeaponSmouth>("WeaponSmouth");
}

}  // namespace game
