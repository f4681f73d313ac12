/*
 * Draws text in several scripts through the UI renderer and checks the result by the pixels it
 * lights, and checks line breaking by measured sizes alone. A text is drawn between the UI's Begin
 * and End, after a scene has cleared the screen to black, and the picture is read once the frame
 * has ended. The canvas scale is 1, so text rectangles are in screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/text_renderer.hpp"
#include "engine/render/ui_renderer.hpp"
#include "gl_fixture.hpp"

namespace fc {
namespace {

class TextTest : public testing::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function only, so it has to be
    // checked here before text setup begins.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(text.Init()) << "fonts-dejavu-core and fonts-wqy-microhei are installed by scripts/setup";
  }

  // Draws a text in white on black in a band of the screen and counts the lit pixels inside the band.
  int GlyphPixels(const char* utf8, const UiRect& band) {
    CameraView camera;
    camera.clear = CameraClear::Color;
    camera.clearColor = {0, 0, 0, 1};
    renderer->BeginFrame(kWidth, kHeight);
    renderer->DrawScene(camera, SceneDraw{});
    UiRenderer& ui = renderer->ui();
    ui.Begin(kWidth, kHeight, 1.0f);
    TextStyle style;
    style.fontSize = 32.0f;
    text.Draw(ui, utf8, band, style);
    ui.End();
    renderer->EndFrame();
    const Bitmap image = renderer->ReadScreen();
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Dark and half-lit edge pixels are left out, so the count covers the solid part of the
        // strokes.
        if (image.At(x, y).r < 128) continue;
        const bool inside = x >= band.x && x < band.x + band.width && y >= band.y && y < band.y + band.height;
        EXPECT_TRUE(inside) << "glyph pixel outside its band at " << x << "," << y;
        // One stray pixel is enough: -1 fails the caller's minimum too, and returning avoids a
        // message for each further pixel.
        if (!inside) return -1;
        ++lit;
      }
    }
    return lit;
  }

  TextRenderer text;
};

TEST_F(TextTest, LatinCyrillicAndChineseAllDrawGlyphs) {
  struct Case {
    const char* script;
    const char* text;
    char32_t sample;
    const char* fontFile;
  };
  const Case cases[] = {{"Latin", "Fire Crew", U'F', "DejaVuSans"},
                        {"Cyrillic", "Пожарные", U'П', "DejaVuSans"},
                        {"Chinese", "消防队员", U'消', "wqy-microhei"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    int face = -1;
    unsigned glyph = 0;
    text.fonts().Resolve(c.sample, face, glyph);
    // Glyph 0 is a font's missing-character glyph. Checking it first also keeps a face still at -1
    // from being cast to an index.
    ASSERT_NE(glyph, 0u) << "no installed font has this script";
    EXPECT_NE(text.fonts().facePath(static_cast<size_t>(face)).find(c.fontFile), std::string::npos);
    EXPECT_GT(GlyphPixels(c.text, {10, 20, 300, 60}), 150);
  }
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseCharacters) {
  const glm::vec2 one = text.Measure("Fire", 32.0f, 0.0f);
  // One and a half words of width hold one word but not two, so the three words need three lines.
  // A width of 0 means no limit, which gives the height of a single line above.
  const glm::vec2 wrapped = text.Measure("Fire Fire Fire", 32.0f, one.x * 1.5f);
  EXPECT_NEAR(wrapped.y, one.y * 3.0f, 0.5f);
  EXPECT_LE(wrapped.x, one.x * 1.5f);
  const glm::vec2 han = text.Measure("消防", 32.0f, 0.0f);
  // 1.2 pairs are 2.4 characters: two fit on a line and a third does not, so six characters take
  // three lines without a space to break at.
  EXPECT_NEAR(text.Measure("消防消防消防", 32.0f, han.x * 1.2f).y, han.y * 3.0f, 0.5f);
  // A newline breaks the line even with no width limit.
  EXPECT_NEAR(text.Measure("a\nb", 32.0f, 0.0f).y, one.y * 2.0f, 0.5f);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
  CameraView camera;
  camera.clear = CameraClear::Color;
  camera.clearColor = {0, 0, 0, 1};
  renderer->BeginFrame(kWidth, kHeight);
  renderer->DrawScene(camera, SceneDraw{});
  UiRenderer& ui = renderer->ui();
  ui.Begin(kWidth, kHeight, 1.0f);
  TextStyle style;
  style.fontSize = 24.0f;
  style.alignX = TextAlignX::Right;
  style.alignY = TextAlignY::Bottom;
  text.Draw(ui, "II", {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, style);
  ui.End();
  renderer->EndFrame();
  const Bitmap image = renderer->ReadScreen();
  // These become the left and top edges of the lit pixels. When both are within 40 pixels of the
  // right and bottom borders, the text is in that corner.
  int minX = kWidth;
  int minY = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (image.At(x, y).r > 128) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
      }
    }
  }
  EXPECT_GT(minX, kWidth - 40);
  EXPECT_GT(minY, kHeight - 40);
}

}  // namespace
}  // namespace fc
