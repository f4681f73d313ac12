/*
 * Owns one GL texture name from creation to deletion, with an id_ of 0 meaning no texture. Create
 * frees the old texture first, so an object can be reused. Create and Update leave their texture
 * bound and the unpack alignment at 1.
 */
#include "engine/render/texture.hpp"

#include <utility>

#include "engine/render/gl.hpp"

namespace fc {

Texture::~Texture() {
  Destroy();
}

// Zeroing the source's id leaves its destructor nothing to delete.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0u)),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this check, self-assignment would delete the texture it is meant to keep.
  if (this != &other) {
    Destroy();
    id_ = std::exchange(other.id_, 0u);
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
  }
  return *this;
}

void Texture::Create(int width, int height, Format format, const void* pixels, bool smooth) {
  Destroy();
  width_ = width;
  height_ = height;
  format_ = format;
  GLuint id = 0;
  glGenTextures(1, &id);
  id_ = id;
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed; under GL's default alignment of 4, a 5-texel R8 row would be read as
  // 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (format == Format::R8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Only level 0 exists, and GL's default minifying filter needs mipmaps, so the filter must be
  // set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::CreateFromImage(const Bitmap& image, bool smooth) {
  Create(image.width(), image.height(), Format::Rgba8, image.data(), smooth);
}

void Texture::Update(int x, int y, int width, int height, const void* pixels) {
  if (id_ == 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum layout = format_ == Format::R8 ? GL_RED : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout, GL_UNSIGNED_BYTE, pixels);
}

void Texture::Destroy() {
  if (id_ != 0) {
    GLuint id = id_;
    glDeleteTextures(1, &id);
  }
  id_ = 0;
  width_ = 0;
  height_ = 0;
}

}  // namespace fc
