#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Puts a traffic spawner on every cInterval-th waypoint of the path on its object (the world's
// cInterval): with 4, on waypoints 4, 8, 12 and so on, none on waypoint 0.
class CarWPSpawner final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarWPSpawner>& r);

  void OnFirstFrame();
};

}  // namespace game
