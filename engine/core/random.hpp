#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace fc {

// The engine's one source of random numbers, seeded so that a headless run repeats exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed), seed_(seed) {}
  // Seeds this sequence and every stream drawn from it.
  void Seed(uint64_t seed);

  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // An integer in [min, max): the upper end is left out, as list indices want.
  int Range(int min, int max);
  // A float in [0, 1].
  float Value01() { return Range(0.0f, 1.0f); }

  // A sequence of its own for one part of the game, seeded from this one's seed and the name, so that
  // how many numbers one part draws never changes what another part draws under the same seed. Owned
  // by this object; the same name gives the same stream.
  Random& Stream(std::string_view name);

 private:
  static uint64_t StreamSeed(uint64_t seed, std::string_view name);

  std::mt19937_64 engine_;
  uint64_t seed_;
  std::map<std::string, std::unique_ptr<Random>, std::less<>> streams_;
};

}  // namespace fc
