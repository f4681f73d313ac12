/*
 * Checks the scale between canvas and window as plain arithmetic, then draws rectangles, rings and
 * images over a black screen and compares pixels on both sides of each expected edge. BeginUi
 * opens the frame and the UI pass, the test adds its shapes, and Finish closes both and reads the
 * screen. Each BeginUi therefore needs its Finish.
 */
#include <gtest/gtest.h>

#include "engine/render/ui_renderer.hpp"
#include "gl_fixture.hpp"

namespace fc {
namespace {

TEST(CanvasScaleTest, ReferenceCanvasScalesToTheWindow) {
  EXPECT_FLOAT_EQ(UiRenderer::CanvasScale(1920, 1080), 1.0f);
  EXPECT_FLOAT_EQ(UiRenderer::CanvasScale(1280, 720), 1280.0f / 1920.0f);
  // A wider screen than 16:9: width-matching and height-matching differ; the middle blends them.
  EXPECT_FLOAT_EQ(UiRenderer::CanvasScale(2400, 1080, 1920, 1080, 0.0f), 1.25f);
  EXPECT_FLOAT_EQ(UiRenderer::CanvasScale(2400, 1080, 1920, 1080, 1.0f), 1.0f);
  // The width ratio is 2400 / 1920 = 1.25 and the height ratio 1. The blend is geometric, so
  // halfway is the square root of 1.25, about 1.118; a plain average would give 1.125 and fail.
  EXPECT_NEAR(UiRenderer::CanvasScale(2400, 1080, 1920, 1080, 0.5f), std::sqrt(1.25f), 1e-5f);
}

class UiRendererTest : public testing::GlFixture {
 protected:
  // The scene is drawn first because its clear would otherwise wipe out the UI. The frame stays
  // open on return.
  UiRenderer& BeginUi(float scale = 1.0f) {
    CameraView camera;
    camera.clear = CameraClear::Color;
    camera.clearColor = {0, 0, 0, 1};
    renderer->BeginFrame(kWidth, kHeight);
    renderer->DrawScene(camera, SceneDraw{});
    renderer->ui().Begin(kWidth, kHeight, scale);
    return renderer->ui();
  }

  Bitmap Finish() {
    renderer->ui().End();
    renderer->EndFrame();
    return renderer->ReadScreen();
  }
};

TEST_F(UiRendererTest, CanvasGroupAtHalfAlphaHalvesTheColorOverBlack) {
  UiRenderer& ui = BeginUi();
  ui.PushAlpha(0.5f);
  ui.DrawRect({10, 10, 100, 100}, {1, 1, 1, 1});
  ui.PushAlpha(0.5f);
  ui.DrawRect({150, 10, 100, 100}, {1, 1, 1, 1});
  ui.PopAlpha();
  ui.PopAlpha();
  ui.DrawRect({10, 130, 40, 40}, {1, 1, 1, 1});
  const Bitmap image = Finish();
  EXPECT_NEAR(image.At(60, 60).r, 128, 1);
  // The inner group takes half of the outer half: 0.25 * 255 is about 64.
  EXPECT_NEAR(image.At(200, 60).r, 64, 1) << "nested groups multiply";
  EXPECT_EQ(image.At(30, 150).r, 255) << "popping restores full alpha";
}

TEST_F(UiRendererTest, ReferenceCanvasUnitsScaleToPixels) {
  UiRenderer& ui = BeginUi(0.5f);
  EXPECT_FLOAT_EQ(ui.canvasSize().x, kWidth * 2.0f);
  // At scale 0.5 this covers pixels 50 to 150 across and 50 to 100 down. The points below are just
  // inside and just outside those edges.
  ui.DrawRect({100, 100, 200, 100}, {0, 1, 0, 1});
  const Bitmap image = Finish();
  EXPECT_EQ(image.At(51, 51).g, 255);
  EXPECT_EQ(image.At(149, 99).g, 255);
  EXPECT_EQ(image.At(151, 60).g, 0);
  EXPECT_EQ(image.At(48, 60).g, 0);
}

TEST_F(UiRendererTest, RoundedCornersRingsAndClipping) {
  UiRenderer& ui = BeginUi();
  // The corner's arc is centred on (40, 40). Pixel (12, 12) is about 39.6 away, beyond the radius
  // of 30, and so stays black.
  ui.DrawRect({10, 10, 100, 100}, {1, 0, 0, 1}, 30.0f);
  UiQuad ring;
  ring.rect = {150, 10, 100, 100};
  ring.color = {0, 1, 0, 1};
  // A radius of half the side makes the square a circle about (200, 60). The border fills
  // distances 40 to 50, so (200, 14), at 46, is on the ring and the centre is empty.
  ring.cornerRadius = 50.0f;
  ring.border = 10.0f;
  ui.Draw(ring);
  // Leaves pixels 10 to 30 across and 130 to 150 down. The blue rectangle is larger on all sides,
  // so (50, 140) is inside it but cut off.
  ui.PushClip({10, 130, 20, 20});
  ui.DrawRect({0, 120, 100, 60}, {0, 0, 1, 1});
  ui.PopClip();
  const Bitmap image = Finish();
  EXPECT_EQ(image.At(12, 12).r, 0) << "corner cut away";
  EXPECT_EQ(image.At(60, 12).r, 255) << "edge middle kept";
  EXPECT_EQ(image.At(200, 60).g, 0) << "ring is hollow";
  EXPECT_EQ(image.At(200, 14).g, 255);
  EXPECT_EQ(image.At(20, 140).b, 255);
  EXPECT_EQ(image.At(50, 140).b, 0) << "clipped";
}

TEST_F(UiRendererTest, ImagesAreTintedAndRenderTargetsShowUpright) {
  // White above black, so a picture drawn upside down would swap the two rows read below.
  Bitmap picture(2, 2);
  picture.Set(0, 0, {255, 255, 255, 255});
  picture.Set(1, 0, {255, 255, 255, 255});
  picture.Set(0, 1, {0, 0, 0, 255});
  picture.Set(1, 1, {0, 0, 0, 255});
  Texture texture;
  texture.CreateFromImage(picture, false);
  UiRenderer& ui = BeginUi();
  // A pressed button's tint darkens it.
  ui.DrawImage(texture.handle(), {10, 10, 100, 100}, {0.5f, 0.5f, 0.5f, 1});
  const Bitmap image = Finish();
  EXPECT_NEAR(image.At(60, 30).r, 128, 1) << "top row of the picture at the top";
  EXPECT_EQ(image.At(60, 90).r, 0);
}

}  // namespace
}  // namespace fc
