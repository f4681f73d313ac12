#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fc {

// RGBA8 pixels, top row first: frame read-backs, screenshots and loaded pictures.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }

  // Pixel (x, y) with y counted from the top; out-of-range reads give transparent black.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, const glm::u8vec4& color);
  void FlipRows();

  // Writes a PNG; logs and returns false when the file cannot be written.
  [[nodiscard]] bool SavePng(const std::string& path) const;
  // Reads a PNG (or any format the image loader knows) as RGBA8; an empty image on failure, logged.
  static Bitmap Load(const std::string& path);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace fc
