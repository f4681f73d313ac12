#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The aerial ladder as the mission flow needs it: switched on by the vehicle's ladder mode and off by
// the mission once every ladder point is reached. Operating the ladder comes with the vehicle.
class LadderScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LadderScript>& r);

  void SetLadder();
  void DisableLadder();

 private:
  bool ladderEnabled = false;
};

}  // namespace game
