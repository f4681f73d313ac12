/*
 * Keeps RGBA8 pixels in one tightly packed array and moves them to and from image files through
 * stb. Failures are logged and reported as false or an empty bitmap.
 */
#include "engine/render/bitmap.hpp"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/render/render_log.hpp"

namespace fc {

// Negative sizes become 0. The members are initialised in declaration order, so pixels_ sees the
// clamped values; 3x2 gives 24 zero bytes.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0) {}

glm::u8vec4 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Four bytes per pixel, row by row: in a bitmap 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, const glm::u8vec4& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Bitmap::FlipRows() {
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> row(stride);
  // Swaps pairs from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* top = &pixels_[y * stride];
    uint8_t* bottom = &pixels_[(height_ - 1 - y) * stride];
    std::memcpy(row.data(), top, stride);
    std::memcpy(top, bottom, stride);
    std::memcpy(bottom, row.data(), stride);
  }
}

bool Bitmap::SavePng(const std::string& path) const {
  if (empty()) {
    LogRenderError(path + ": nothing to write (empty image)");
    return false;
  }
  if (stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
    LogRenderError(path + ": cannot write the file");
    return false;
  }
  return true;
}

Bitmap Bitmap::Load(const std::string& path) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // Asking for 4 makes stb return four bytes per pixel whatever the file holds; channels only
  // receives the file's own count.
  stbi_uc* loaded = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (loaded == nullptr) {
    LogRenderError(path + ": " + stbi_failure_reason());
    return {};
  }
  Bitmap image(w, h);
  std::memcpy(image.data(), loaded, static_cast<size_t>(w) * h * 4);
  stbi_image_free(loaded);
  return image;
}

}  // namespace fc
