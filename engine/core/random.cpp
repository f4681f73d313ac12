#include "engine/core/random.hpp"

namespace fc {

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // Hand-rolled from 24 random bits so that the sequence is the same with every standard library.
  const double unit = static_cast<double>(engine_() >> 40) / static_cast<double>((uint64_t{1} << 24) - 1);
  return static_cast<float>(min + (max - min) * unit);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

}  // namespace fc
