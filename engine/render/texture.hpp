#pragma once

#include <cstdint>

#include "engine/render/bitmap.hpp"

namespace fc {

// What the UI needs to draw a texture: a GL name without GL types, its size, and whether its first row
// is the bottom one (render targets) rather than the top (pictures).
struct TextureHandle {
  uint32_t id = 0;
  int width = 0;
  int height = 0;
  bool bottomUp = false;
  explicit operator bool() const { return id != 0; }
};

// An RGBA8 (or single-channel) 2D texture owned for its lifetime.
class Texture {
 public:
  enum class Format { Rgba8, R8 };

  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  void Create(int width, int height, Format format, const void* pixels, bool smooth = true);
  void CreateFromImage(const Bitmap& image, bool smooth = true);
  // Replaces a rectangle of texels; pixels are tightly packed rows in the texture's format.
  void Update(int x, int y, int width, int height, const void* pixels);
  void Destroy();

  TextureHandle handle() const { return {id_, width_, height_, false}; }
  uint32_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  uint32_t id_ = 0;
  int width_ = 0;
  int height_ = 0;
  Format format_ = Format::Rgba8;
};

}  // namespace fc
