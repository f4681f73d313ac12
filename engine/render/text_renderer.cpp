/*
 * Lays out text and emits it as glyph quads. Shape turns decoded code points into glyphs with
 * advances, BreakLines cuts them into index ranges, and Measure and Draw read the result. Both
 * steps overwrite shaped_ and lines_, so a layout lasts only until the next Measure or Draw.
 * Layout runs in screen pixels; sizes and positions are divided by the scale to get back to canvas
 * units.
 */
#include "engine/render/text_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/glyph_atlas.hpp"
#include "engine/render/utf8.hpp"

namespace fc {

namespace {

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

int PixelSize(float fontSize, float scale) {
  return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

}  // namespace

TextRenderer::TextRenderer() = default;

// Defaulted here because the header only forward-declares GlyphAtlas, and unique_ptr needs the
// complete type to delete it.
TextRenderer::~TextRenderer() = default;

bool TextRenderer::Init(const std::vector<std::string>& extraFontDirs) {
  const bool found = fonts_.LoadDefaultChain(extraFontDirs);
  atlas_ = std::make_unique<GlyphAtlas>(fonts_);
  return found;
}

bool TextRenderer::InitFonts(const std::vector<std::string>& extraFontDirs) {
  return fonts_.LoadDefaultChain(extraFontDirs);
}

// Adds one entry per code point, newlines included, so that shaped_[i] belongs to text[i];
// BreakLines and Draw index both that way.
void TextRenderer::Shape(const std::u32string& text, int pixelSize) {
  shaped_.clear();
  for (char32_t c : text) {
    Shaped s{0, 0, 0.0f};
    if (c != U'\n') {
      fonts_.Resolve(c, s.face, s.glyph);
      // The atlas keeps the advance with the glyph; without one (measuring only) the font gives it.
      s.advance = atlas_ ? atlas_->Get(s.face, s.glyph, pixelSize).advance
                         : fonts_.Advance(s.face, s.glyph, pixelSize);
    }
    shaped_.push_back(s);
  }
}

// Greedy wrapping into half-open ranges; a maxWidth of 0 breaks at newlines only. With advances of
// 10 and maxWidth 35, "ab cd" overflows at c (30 + 10), goes back to the break after the space,
// and gives [0,3) of width 20 and [3,5) of width 20.
void TextRenderer::BreakLines(const std::u32string& text, float maxWidth) {
  lines_.clear();
  size_t begin = 0;
  float width = 0.0f;
  // The last place this line may break: the index the next line starts at and the width before it.
  size_t breakAt = 0;
  float widthAtBreak = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      lines_.push_back({begin, i, width});
      begin = i + 1;
      width = 0.0f;
      breakAt = 0;
      continue;
    }
    // A space may hang over the edge rather than start a line. The i > begin test leaves at least
    // one character on a line, even one wider than maxWidth.
    if (maxWidth > 0.0f && width + shaped_[i].advance > maxWidth && i > begin && c != U' ') {
      if (breakAt > begin) {
        lines_.push_back({begin, breakAt, widthAtBreak});
        width = 0.0f;
        // Characters between the break and i were counted on the old line; the new one starts with
        // their advances.
        for (size_t k = breakAt; k < i; ++k) width += shaped_[k].advance;
        begin = breakAt;
      } else {
        // No break place on this line, so the word is split before i.
        lines_.push_back({begin, i, width});
        begin = i;
        width = 0.0f;
      }
      // Spaces that end up at the start of the new line take no room.
      while (begin < i && text[begin] == U' ') width -= shaped_[begin++].advance;
      breakAt = 0;
    }
    if (c == U' ') {
      breakAt = i + 1;
      // Taken before the space is added, so the space at the break does not shift centred or
      // right-aligned lines.
      widthAtBreak = width;
    } else if (BreaksAnywhere(c)) {
      breakAt = i + 1;
      widthAtBreak = width + shaped_[i].advance;
    }
    width += shaped_[i].advance;
  }
  // Runs for empty text too, which therefore measures one line high.
  lines_.push_back({begin, text.size(), width});
}

glm::vec2 TextRenderer::Measure(std::string_view utf8, float fontSize, float wrapWidth, float scale) {
  if (fonts_.faceCount() == 0) return {0.0f, 0.0f};
  const int pixelSize = PixelSize(fontSize, scale);
  const std::u32string text = DecodeUtf8(utf8);
  Shape(text, pixelSize);
  BreakLines(text, wrapWidth * scale);
  float widest = 0.0f;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  const float lineHeight = fonts_.LineMetrics(pixelSize).lineHeight;
  return {widest / scale, lineHeight * static_cast<float>(lines_.size()) / scale};
}

void TextRenderer::Draw(UiRenderer& ui, std::string_view utf8, const UiRect& rect, const TextStyle& style) {
  if (!atlas_ || utf8.empty()) return;
  const float scale = ui.scale();
  const std::u32string text = DecodeUtf8(utf8);
  float fontSize = style.fontSize;
  const float wrapWidth = style.wrap ? rect.width * scale : 0.0f;
  int pixelSize = PixelSize(fontSize, scale);
  FontLibrary::Metrics metrics;
  // Best fit lays the text out again at each size, shrinking by 8% or 1 unit, whichever is more:
  // 36, 33.12, 30.47. Each pass is strictly smaller and stops at minFontSize, where the text is
  // drawn even if it does not fit. With wrap on, a long word is split instead of forcing a smaller
  // size.
  for (;;) {
    pixelSize = PixelSize(fontSize, scale);
    Shape(text, pixelSize);
    BreakLines(text, wrapWidth);
    metrics = fonts_.LineMetrics(pixelSize);
    if (!style.bestFit || fontSize <= style.minFontSize) break;
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float height = metrics.lineHeight * style.lineSpacing * static_cast<float>(lines_.size());
    if (widest <= rect.width * scale + 0.5f && height <= rect.height * scale + 0.5f) break;
    fontSize = std::max(style.minFontSize, fontSize - std::max(1.0f, fontSize * 0.08f));
  }

  // Work in pixels, then hand the batcher canvas units.
  const float lineHeight = metrics.lineHeight * style.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  const float left = rect.x * scale;
  const float top = rect.y * scale;
  const float width = rect.width * scale;
  const float height = rect.height * scale;
  float y = top;
  // A block taller than the rectangle makes the offset negative and sticks out equally above and
  // below.
  if (style.alignY == TextAlignY::Middle) y = top + (height - blockHeight) * 0.5f;
  if (style.alignY == TextAlignY::Bottom) y = top + height - blockHeight;
  for (const Line& line : lines_) {
    float x = left;
    if (style.alignX == TextAlignX::Centre) x = left + (width - line.width) * 0.5f;
    if (style.alignX == TextAlignX::Right) x = left + width - line.width;
    // Whole pixels keep glyphs from smearing across two texel columns.
    const float baseline = std::round(y + metrics.ascender);
    x = std::round(x);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Shaped& s = shaped_[i];
      // Must use the pixel size of the loop's last pass, the one the advances in shaped_ were made
      // for.
      const GlyphAtlas::Glyph& glyph = atlas_->Get(s.face, s.glyph, pixelSize);
      // Glyphs without pixels, such as a space, only move the pen.
      if (glyph.width > 0 && glyph.height > 0) {
        UiQuad quad;
        quad.rect = {(x + static_cast<float>(glyph.bearingX)) / scale,
                     (baseline - static_cast<float>(glyph.bearingY)) / scale,
                     static_cast<float>(glyph.width) / scale, static_cast<float>(glyph.height) / scale};
        quad.color = style.color;
        quad.texture = atlas_->texture();
        quad.uv = glyph.uv;
        quad.glyphs = true;
        ui.Draw(quad);
      }
      x += s.advance;
    }
    y += lineHeight;
  }
}

int TextRenderer::atlasResets() const {
  return atlas_ ? atlas_->resets() : 0;
}

}  // namespace fc
