/*
 * Walks the path's child waypoints once, on the first frame, and adds a CarSpawnerScript to those
 * the interval picks out.
 */
#include "game/traffic/car_wp_spawner.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/traffic/car_spawner_script.hpp"

namespace game {

void CarWPSpawner::Reflect(fc::Reflector<CarWPSpawner>&) {}

void CarWPSpawner::OnFirstFrame() {
  MyGameManager* world = MyGameManager::myGameManager.get();
  const int n = world ? world->cInterval : 4;
  // A copy: adding components must not disturb the walk over the children.
  const std::vector<fc::Transform*> waypoints = transform().children();
  int i = 0;
  for (fc::Transform* waypoint : waypoints) {
    // After a match i restarts at 0 and leaves the pass as 1, so the next match comes n children
    // later.
    if (i == n) {
      waypoint->gameObject().AddComponent<CarSpawnerScript>();
      i = 0;
    }
    ++i;
  }
}

}  // namespace game
