#pragma once

#include <cstdint>
#include <random>

namespace fc {

// The engine's one source of random numbers, seeded so that a headless run repeats exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // An integer in [min, max): the upper end is left out, as list indices want.
  int Range(int min, int max);
  // A float in [0, 1].
  float Value01() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace fc
