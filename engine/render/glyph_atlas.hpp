#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font_library.hpp"
#include "engine/render/texture.hpp"

namespace fc {

// Glyphs rasterised on first use into one coverage texture, packed in shelves. A full atlas first grows
// once, then starts over (texts drawn in the same frame may then flicker for that one frame).
class GlyphAtlas {
 public:
  struct Glyph {
    // Texture corners (u0, v0, u1, v1), v0 at the top.
    glm::vec4 uv{0.0f};
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0.0f;
  };

  explicit GlyphAtlas(FontLibrary& fonts, int size = 1024);

  const Glyph& Get(int face, unsigned glyph, int pixelSize);
  TextureHandle texture() const { return texture_.handle(); }
  size_t glyphCount() const { return glyphs_.size(); }
  // Grows by one each time the atlas is cleared to make room, which moves every glyph placed before.
  int resets() const { return resets_; }

 private:
  void Reset(int size);
  bool Place(int width, int height, int& x, int& y);

  FontLibrary& fonts_;
  Texture texture_;
  int size_ = 0;
  int resets_ = 0;
  int maxSize_ = 2048;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  FontLibrary::GlyphBitmap scratch_;
};

}  // namespace fc
