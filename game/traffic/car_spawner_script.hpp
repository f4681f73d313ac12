#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/template.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// A traffic spawner on one waypoint of a path (placed there by the path's CarWPSpawner). It owns at
// most one car at a time: while the camera is in the ring between kNearDistance and the world's
// spawnDistance and the place is free, it spawns a car from the pool and waits for the car's watcher to
// remove it again; otherwise it tests again later, the less often the farther away the camera is.
class CarSpawnerScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarSpawnerScript>& r);

  // No car spawns closer to the camera than this (units): the near view stays as it is.
  static constexpr float kNearDistance = 35.0f;
  // How far up and down its path (units) the place test makes sure no car stands: the bus's tail
  // reaches this far from the middle of a car ahead of it.
  static constexpr float kPathClearance = 7.0f;
  // How far to either side of the path those probes look too (units).
  static constexpr float kPathSideways = 0.8f;

  // Set for good when the player arrives at the site or this spawner's car is rammed away.
  bool stopSpawn = false;

  void OnFirstFrame();

  void CheckAI();
  // Whether the spawn place is free of traffic cars, probed from above at the spawner, 1 unit off it
  // along the world's axes, and every unit up and down its path out to kPathClearance.
  bool AAA();
  // Switches the spawner off for good.
  void StopSpawn();

 private:
  // Every unit from 2 to kPathClearance units along the path, both ways from the spawner's waypoint,
  // and kPathSideways to either side of each.
  std::vector<glm::vec3> PointsAlongPath() const;

  fc::Ref<fc::Transform> myTransform;
  fc::Ref<fc::Transform> playerTransform;
  fc::Asset<fc::Template> carAI;
  bool activeAI = true;
  float carAISpawnDistance = 50.0f;
  float d = 1.0f;
};

}  // namespace game
