#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fc {

// The chain of font faces text is drawn with: each character comes from the first face that has it, so a
// Latin face first and a CJK face after it cover the game's languages. Fonts are files installed on the
// machine, found at run time.
class FontLibrary {
 public:
  struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // Pixels from the pen position to the bitmap's left edge and up to its top edge.
    int bearingX = 0;
    int bearingY = 0;
    // Pen advance in pixels.
    float advance = 0.0f;
    std::vector<unsigned char> coverage;
  };

  struct Metrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
  };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Loads the default chain (DejaVu Sans, then WenQuanYi Micro Hei), searching extraDirs first, then the
  // directory in FIRECREW_FONT_DIR, the game's assets and the system's font folders. Returns false
  // (logged) when no face at all was found; missing later faces are logged and skipped.
  [[nodiscard]] bool LoadDefaultChain(const std::vector<std::string>& extraDirs = {});
  // Appends one font file to the chain.
  [[nodiscard]] bool AddFont(const std::string& path);
  size_t faceCount() const;
  const std::string& facePath(size_t face) const;

  // The face and glyph for a character; the first face's missing-glyph box when no face has it.
  void Resolve(char32_t codepoint, int& face, unsigned& glyph) const;
  bool Has(char32_t codepoint) const;
  // Rasterises a glyph at a pixel size; false when the font cannot.
  bool Render(int face, unsigned glyph, int pixelSize, GlyphBitmap& out);
  // Advance only, without rasterising.
  float Advance(int face, unsigned glyph, int pixelSize);
  Metrics LineMetrics(int pixelSize);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
