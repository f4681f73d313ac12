#pragma once

#include <cstddef>
#include <cstdint>

namespace fc {

// FNV-1a, 64 bits: a quick hash that is the same on every platform and standard library, for telling
// one state or file from another (not a defence against forgery). The engine's hashes have always
// started from this value (FNV's published start with one digit fewer); the random streams' seeds are
// made with it, so it stays.
inline constexpr uint64_t kFnv1aStart = 1469598103934665603ull;

inline uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = kFnv1aStart) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// One 64-bit value mixed in a byte at a time, lowest byte first, whatever the machine's byte order.
inline uint64_t Fnv1aWord(uint64_t hash, uint64_t value) {
  for (int i = 0; i < 8; ++i) hash = (hash ^ ((value >> (i * 8)) & 0xffu)) * 1099511628211ull;
  return hash;
}

}  // namespace fc
