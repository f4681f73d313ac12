#include "game/traffic/car_spawner_script.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void CarSpawnerScript::Reflect(fc::Reflector<CarSpawnerScript>& r) {
  r.Field("stopSpawn", &CarSpawnerScript::stopSpawn);
}

}  // namespace game
