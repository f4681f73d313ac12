#include "game/game_types.hpp"

#include "engine/register_engine_types.hpp"

namespace game {

void RegisterCoreTypes();
void RegisterMenusTypes();
void RegisterServicesTypes();
void RegisterVehiclesTypes();

void RegisterGameTypes() {
  fc::RegisterEngineTypes();
  RegisterCoreTypes();
  RegisterMenusTypes();
  RegisterServicesTypes();
  RegisterVehiclesTypes();
}

}  // namespace game
