/*
 * Ties the end of a pooled car's drive to its spawner's next search for a place. SetUp gathers the
 * references and starts a chain of one-second Invokes; CheckAI then either despawns the car and
 * hands control to the spawner's CheckAI, or queues itself again. The car is the parent object,
 * while the distance is measured from this child's own transform.
 */
#include "game/traffic/car_ai_optimization_script.hpp"

#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void CarAIOptimizationScript::Reflect(fc::Reflector<CarAIOptimizationScript>& r) {
  r.Field("carAI", &CarAIOptimizationScript::carAI)
      .Field("carAIDespawnDistance", &CarAIOptimizationScript::carAIDespawnDistance)
      .Field("myTransform", &CarAIOptimizationScript::myTransform)
      .Field("playerTransform", &CarAIOptimizationScript::playerTransform)
      .Field("init", &CarAIOptimizationScript::init)
      .Op("CheckAI", &CarAIOptimizationScript::CheckAI);
}

void CarAIOptimizationScript::OnEnable() {
  // The first activation waits for the first frame; every reuse from the pool sets up again at once.
  if (init) SetUp();
}

void CarAIOptimizationScript::OnFirstFrame() {
  SetUp();
}

void CarAIOptimizationScript::SetUp() {
  init = true;
  // Without a manager the distance the field already holds stays in force.
  if (MyGameManager* world = MyGameManager::myGameManager.get())
    carAIDespawnDistance = world->despawnDistance;
  myTransform = &transform();
  playerTransform = PlayerCar::playerCarGo;
  fc::Transform* parent = transform().parent();
  carAI = parent ? &parent->gameObject() : nullptr;
  Invoke([this] { CheckAI(); }, 1.0f);
}

void CarAIOptimizationScript::CheckAI() {
  fc::GameObject* player = playerTransform.get();
  fc::GameObject* car = carAI.get();
  if (player && car &&
      glm::distance(player->transform().position(), transform().position()) > carAIDespawnDistance) {
    CarAIScript* driver = car->GetComponent<CarAIScript>();
    // Fetched before Despawn, while the car is still in use; the return below queues nothing,
    // which ends this chain.
    CarSpawnerScript* spawner = driver ? driver->carSpawnerScript.get() : nullptr;
    MySpawnManager::Despawn(car);
    if (spawner) spawner->CheckAI();
    return;
  }
  // An empty player or car reference lands here too: nothing is despawned, yet the next test is
  // still queued.
  Invoke([this] { CheckAI(); }, 1.0f);
}

}  // namespace game
