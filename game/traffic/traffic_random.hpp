#pragma once

#include "engine/core/random.hpp"
#include "engine/engine.hpp"

namespace game {

// Traffic draws its numbers (car models, paints, horns, stop times) from a stream of its own, so that
// how many cars are on the road never changes what the rest of the game draws under the same seed.
inline fc::Random& TrafficRandom() {
  return fc::Engine::Current()->random().Stream("traffic");
}

}  // namespace game
