#include "engine/core/random.hpp"

#include "engine/core/hash.hpp"

namespace fc {

void Random::Seed(uint64_t seed) {
  engine_.seed(seed);
  seed_ = seed;
  for (auto& [name, stream] : streams_) stream->Seed(StreamSeed(seed, name));
}

Random& Random::Stream(std::string_view name) {
  auto it = streams_.find(name);
  if (it == streams_.end())
    it = streams_.emplace(std::string(name), std::make_unique<Random>(StreamSeed(seed_, name))).first;
  return *it->second;
}

uint64_t Random::StreamSeed(uint64_t seed, std::string_view name) {
  // FNV-1a of the name, then a splitmix64 round, the same on every platform and standard library.
  uint64_t z = seed ^ Fnv1a(name.data(), name.size());
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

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
