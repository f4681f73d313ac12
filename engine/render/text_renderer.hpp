#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font_library.hpp"
#include "engine/render/ui_renderer.hpp"

namespace fc {

class GlyphAtlas;

enum class TextAlignX { Left, Centre, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextStyle {
  // Canvas units (the height of the font's em).
  float fontSize = 36.0f;
  glm::vec4 color{1.0f};
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  // Breaks lines at spaces (and between CJK characters) to fit the rectangle's width.
  bool wrap = true;
  float lineSpacing = 1.0f;
  // Shrinks the size, down to minFontSize, until the text fits the rectangle.
  bool bestFit = false;
  float minFontSize = 10.0f;
};

// Lays out UTF-8 text in a rectangle and draws it through the UI batcher from a glyph atlas, at the
// screen's pixel size so that glyphs stay sharp at any canvas scale.
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Loads the default font chain; false (logged) when no font was found.
  [[nodiscard]] bool Init(const std::vector<std::string>& extraFontDirs = {});
  // Loads the fonts only, for measuring without a GL context (tools that check how texts fit); Draw
  // then draws nothing.
  [[nodiscard]] bool InitFonts(const std::vector<std::string>& extraFontDirs = {});
  FontLibrary& fonts() { return fonts_; }

  void Draw(UiRenderer& ui, std::string_view utf8, const UiRect& rect, const TextStyle& style);
  // Size in canvas units of the laid-out text (wrapped to wrapWidth when > 0) at a canvas scale.
  glm::vec2 Measure(std::string_view utf8, float fontSize, float wrapWidth, float scale = 1.0f);
  // Changes when the glyph atlas was cleared, after which text laid out before it reads wrong glyphs.
  int atlasResets() const;

 private:
  struct Line {
    size_t begin;
    size_t end;
    float width;
  };
  struct Shaped {
    int face;
    unsigned glyph;
    float advance;
  };
  void Shape(const std::u32string& text, int pixelSize);
  void BreakLines(const std::u32string& text, float maxWidth);

  FontLibrary fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::vector<Shaped> shaped_;
  std::vector<Line> lines_;
};

}  // namespace fc
