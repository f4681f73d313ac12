#include "engine/render/noise_image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fc {
namespace {

constexpr int kSize = 64;

int At(const std::vector<uint8_t>& p, int x, int y) {
  return p[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
}

// A surface repeats the picture, so the step from its last column to its first (and last row to first)
// must be no bigger than the steps inside it; and it must vary enough to be seen.
TEST(NoiseImageTest, TilesWithoutASeamAndSpansARange) {
  const std::vector<uint8_t> noise = MakeTilingNoise(kSize, 7);
  ASSERT_EQ(noise.size(), static_cast<size_t>(kSize * kSize));
  int inside = 0, across = 0;
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j + 1 < kSize; ++j) {
      inside = std::max({inside, std::abs(At(noise, j + 1, i) - At(noise, j, i)),
                         std::abs(At(noise, i, j + 1) - At(noise, i, j))});
    }
    across = std::max({across, std::abs(At(noise, 0, i) - At(noise, kSize - 1, i)),
                       std::abs(At(noise, i, 0) - At(noise, i, kSize - 1))});
  }
  EXPECT_LE(across, inside);
  const auto [low, high] = std::minmax_element(noise.begin(), noise.end());
  EXPECT_GT(*high - *low, 100);
  EXPECT_EQ(noise, MakeTilingNoise(kSize, 7)) << "the same seed, the same picture";
  EXPECT_NE(noise, MakeTilingNoise(kSize, 8));
}

}  // namespace
}  // namespace fc
