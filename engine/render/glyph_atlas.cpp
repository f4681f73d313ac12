/*
 * Hands out glyph metrics and texture corners, rasterising a glyph the first time its face, index
 * and pixel size are asked for. Get looks in the map, then renders into scratch_, finds room with
 * Place and uploads. When Place fails, Reset empties both texture and map, so corners and
 * references obtained earlier no longer hold.
 */
#include "engine/render/glyph_atlas.hpp"

#include <algorithm>

namespace fc {

namespace {

constexpr int kPadding = 1;

// Face in the top 8 bits, size in bits 32 to 47, glyph below: face 1, size 24, glyph 65 give
// 0x0100001800000041.
uint64_t Key(int face, unsigned glyph, int pixelSize) {
  return (static_cast<uint64_t>(face & 0xFF) << 56) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
         glyph;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size) : fonts_(fonts), maxSize_(std::max(size, 2048)) {
  Reset(size);
}

void GlyphAtlas::Reset(int size) {
  ++resets_;
  size_ = size;
  std::vector<unsigned char> clear(static_cast<size_t>(size) * size, 0);
  texture_.Create(size, size, Texture::Format::R8, clear.data(), true);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  glyphs_.clear();
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + kPadding > size_ || height + kPadding > size_) return false;
  // On a 1024 atlas with shelfX_ at 1000, a glyph 30 wide needs 1031, so a new shelf starts under
  // the tallest glyph of this one.
  if (shelfX_ + width + kPadding > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPadding > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int face, unsigned glyph, int pixelSize) {
  const uint64_t key = Key(face, glyph, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph entry;
  if (fonts_.Render(face, glyph, pixelSize, scratch_)) {
    entry.width = scratch_.width;
    entry.height = scratch_.height;
    entry.bearingX = scratch_.bearingX;
    entry.bearingY = scratch_.bearingY;
    entry.advance = scratch_.advance;
    if (entry.width > 0 && entry.height > 0) {
      int x = 0;
      int y = 0;
      if (!Place(entry.width, entry.height, x, y)) {
        Reset(std::min(size_ * 2, maxSize_));
        if (!Place(entry.width, entry.height, x, y)) return glyphs_[key] = Glyph{};
      }
      texture_.Update(x, y, entry.width, entry.height, scratch_.coverage.data());
      // Read after Place, since Reset may have changed size_.
      const float s = static_cast<float>(size_);
      entry.uv = {x / s, y / s, (x + entry.width) / s, (y + entry.height) / s};
    }
  }
  return glyphs_[key] = entry;
}

}  // namespace fc
