#pragma once

#include <cstdint>
#include <vector>

namespace fc {

// A square single-channel picture of soft value noise that tiles: its right edge runs on into its left
// and its bottom into its top, so a surface can repeat it without a seam. Three octaves on lattices of
// size / 16, size / 8 and size / 4 cells; the same seed gives the same bytes. size is a multiple of 16.
std::vector<uint8_t> MakeTilingNoise(int size, uint32_t seed);

}  // namespace fc
