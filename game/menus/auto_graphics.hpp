#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The graphics-quality choice as the world's camera manager calls it. A small body: measuring the
// frame rate and choosing the quality level come with the graphics settings; until then a world
// starts with the quality the engine was set up with.
class AutoGraphics final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AutoGraphics>& r);

  static void StartAutoGraphics();
};

}  // namespace game
