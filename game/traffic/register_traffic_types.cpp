#include "engine/scene/type_registry.hpp"
#include "game/traffic/car_spawner_script.hpp"

namespace game {

void RegisterTrafficTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.Register<CarSpawnerScript>("CarSpawnerScript");
}

}  // namespace game
