#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// A traffic spawner as the destination point needs it: the flag that stops further spawning. A small
// body; placing cars around the player comes with the traffic.
class CarSpawnerScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarSpawnerScript>& r);

  // Set once the player has arrived: no car is spawned any more.
  bool stopSpawn = false;
};

}  // namespace game
