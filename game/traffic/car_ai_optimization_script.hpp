#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// The watcher on a traffic car's child: once a second it checks the distance to the player's vehicle
// and, beyond the world's despawnDistance, returns the car to the pool and wakes the car's spawner.
// Every reuse of the car from the pool starts a new chain.
class CarAIOptimizationScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarAIOptimizationScript>& r);

  void OnEnable();
  void OnFirstFrame();

  void CheckAI();

 private:
  void SetUp();

  fc::Ref<fc::GameObject> carAI;
  float carAIDespawnDistance = 65.0f;
  fc::Ref<fc::Transform> myTransform;
  fc::Ref<fc::GameObject> playerTransform;
  bool init = false;
};

}  // namespace game
