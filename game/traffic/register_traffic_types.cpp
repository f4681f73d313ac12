/*
 * Enters the traffic's component types in the engine's type registry, each under a string equal to
 * its class name.
 */
#include "engine/scene/type_registry.hpp"
#include "game/traffic/car_ai_optimization_script.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/traffic/car_ai_stop_script.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/traffic/car_wp_spawner.hpp"
#include "game/traffic/my_wp_system.hpp"

namespace game {

void RegisterTrafficTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // The name is spelled out apart from the class, so renaming a class leaves its registered name
  // as it was.
  registry.Register<MyWPSystem>("MyWPSystem");
  registry.Register<CarAIScript>("CarAIScript");
  registry.Register<CarAIStopScript>("CarAIStopScript");
  registry.Register<CarWPSpawner>("CarWPSpawner");
  registry.Register<CarSpawnerScript>("CarSpawnerScript");
  registry.Register<CarAIOptimizationScript>("CarAIOptimizationScript");
}

}  // namespace game
