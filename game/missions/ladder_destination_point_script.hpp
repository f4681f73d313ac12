#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// A window or roof that the aerial ladder's nozzle must reach. The ladder's ray finds it by the tag
// "LadderDP" and sends it the message LadderDP; the first hit counts, later ones are harmless.
class LadderDestinationPointScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LadderDestinationPointScript>& r);

  void OnFirstFrame();

  void LadderDP();

 private:
  bool activePoint = false;
};

}  // namespace game
