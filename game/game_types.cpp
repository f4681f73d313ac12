/*
 * Runs one registration function per area of the game, engine types first; the area functions are
 * only declared here, so a new area needs a declaration and a call.
 */
#include "game/game_types.hpp"

#include "engine/register_engine_types.hpp"

namespace game {

void RegisterCoreTypes();
void RegisterMenusTypes();
void RegisterServicesTypes();
void RegisterMissionsTypes();
void RegisterHudTypes();
void RegisterVehiclesTypes();
void RegisterOnfootTypes();
void RegisterTrafficTypes();

void RegisterGameTypes() {
  fc::RegisterEngineTypes();
  RegisterCoreTypes();
  RegisterMenusTypes();
  RegisterServicesTypes();
  RegisterMissionsTypes();
  RegisterHudTypes();
  RegisterVehiclesTypes();
  RegisterOnfootTypes();
  RegisterTrafficTypes();
}

}  // namespace game
