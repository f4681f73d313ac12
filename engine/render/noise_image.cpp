/*
 * Builds a repeating grey noise picture by blending random lattice values smoothly and adding
 * three octaves of different cell size. The result depends only on size and seed.
 */
#include "engine/render/noise_image.hpp"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

// A lattice value in 0..1 from the cell's coordinates, wrapped to the lattice's period.
float LatticeValue(int x, int y, int period, uint32_t seed) {
  // The remainder makes the picture tile: with period 16, the corner at x = 16 takes the value of
  // x = 0.
  uint32_t h = static_cast<uint32_t>(x % period) * 73856093u ^ static_cast<uint32_t>(y % period) * 19349663u ^
               seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// The slope is zero at both 0 and 1, so neighbouring cells meet without a crease; 0.25 becomes
// 0.15625.
float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::vector<uint8_t> MakeTilingNoise(int size, uint32_t seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
  const int periods[3] = {16, 8, 4};
  // The weights add up to 1, which keeps the sum within 0..1.
  const float weights[3] = {0.5f, 0.3f, 0.2f};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float value = 0.0f;
      for (int octave = 0; octave < 3; ++octave) {
        const int period = periods[octave];
        // Pixels per cell: at size 64 and period 16 it is 4, so x = 6 lies halfway between corners
        // 1 and 2.
        const float cell = static_cast<float>(size) / static_cast<float>(period);
        const float fx = static_cast<float>(x) / cell;
        const float fy = static_cast<float>(y) / cell;
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const float tx = Smooth(fx - static_cast<float>(ix));
        const float ty = Smooth(fy - static_cast<float>(iy));
        const uint32_t s = seed + static_cast<uint32_t>(octave);
        const float top = std::lerp(LatticeValue(ix, iy, period, s), LatticeValue(ix + 1, iy, period, s), tx);
        const float bottom =
            std::lerp(LatticeValue(ix, iy + 1, period, s), LatticeValue(ix + 1, iy + 1, period, s), tx);
        value += weights[octave] * std::lerp(top, bottom, ty);
      }
      pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
    }
  }
  return pixels;
}

}  // namespace fc
