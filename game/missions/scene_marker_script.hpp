#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Spins the first child of its object about the vertical axis, one turn a second, for as long as the
// object lives.
class SceneMarkerScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<SceneMarkerScript>& r);

  void OnFirstFrame();
};

}  // namespace game
