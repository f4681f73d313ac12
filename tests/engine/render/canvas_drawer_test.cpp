/*
 * Renders small canvases offscreen and checks the pixels of a screenshot. The fixture sets up
 * input and rendering, and its helpers place widgets in canvas units from the top left corner. A
 * test builds its widgets, runs one frame so that layout and drawing take in the changes, then
 * takes a shot and samples it. With the default reference of 1920 x 1080, a canvas position
 * divided by 3 gives the pixel.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/input/touch_button.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/platform/gl_probe.hpp"
#include "engine/register_engine_types.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "support/engine_fixture.hpp"

namespace fc {
namespace {

// A third of the reference size: one screen pixel is three canvas units.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class CanvasDrawerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    if (!GlProbe::Available()) GTEST_SKIP() << "no GL context on this machine: " << GlProbe::reason();
    RegisterEngineTypes();
    InstallInputSystems(engine);
    RenderSystemOptions options;
    options.window = WindowSettings::Offscreen(kWidth, kHeight);
    render = engine.AddSystem<RenderSystem>(engine, options);
    ASSERT_TRUE(render->available());
  }
  // The layout's screen size is static and outlives the engine, so it is put back for tests that
  // run later in the same process.
  void TearDown() override { UiLayout::SetScreenSize({1920.0f, 1080.0f}); }

  GameObject* MakeCanvas(const std::string& name, int order, glm::vec2 reference = {1920, 1080}) {
    GameObject* go = engine.CreateObject(name);
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->referenceResolution = reference;
    return go;
  }
  // A widget with its top left corner at `at` (canvas units, y down) under `parent`.
  GameObject* Widget(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
    GameObject* go = engine.CreateObject(name);
    go->transform().SetParent(&parent->transform(), false);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the parent's top left. Anchored positions grow upwards, which
    // is why y is negated below.
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->pivot = {0.0f, 1.0f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({at.x, -at.y});
    return go;
  }
  Image* Picture(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    Image* image = Widget(name, parent, at, size)->AddComponent<Image>();
    image->color = color;
    return image;
  }
  Bitmap Shot() {
    // The process id keeps tests that run in parallel from overwriting each other's picture.
    const std::string path = ::testing::TempDir() + "/canvas_drawer_" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(render->Screenshot(path));
    return Bitmap::Load(path);
  }
  // Pixels brighter than half in a rectangle of screen pixels.
  static int LitPixels(const Bitmap& shot, int x0, int y0, int x1, int y1) {
    // Reads the red channel only, which is enough for white on black. The right and bottom bounds
    // are not included.
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) lit += shot.At(x, y).r > 128;
    return lit;
  }

  RenderSystem* render = nullptr;
};

TEST_F(CanvasDrawerTest, HigherSortingOrderDrawsOnTopAsItTakesTheTouches) {
  // The canvas with the higher order is created first, so drawing in order of creation would leave
  // green on top and fail.
  GameObject* hud = MakeCanvas("Hud", 5);
  Picture("Red", hud, {0, 0}, {1920, 1080}, {1, 0, 0, 1});
  GameObject* world = MakeCanvas("World", 0);
  Picture("Green", world, {0, 0}, {1920, 1080}, {0, 1, 0, 1});
  Frames(1);
  EXPECT_EQ(Shot().At(kWidth / 2, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
  // Touches have to agree with the picture: the centre, in 1920 x 1080 units, must find the widget
  // that is seen there.
  EXPECT_EQ(EventSystem::Of(engine).Raycast({960, 540})->name, "Red");
}

TEST_F(CanvasDrawerTest, ButtonsAndControlsDarkenWhilePressedAndFadeWhenDisabled) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Image* play = Picture("Play", canvas, {0, 0}, {600, 600}, {1, 1, 1, 1});
  Button* button = play->gameObject().AddComponent<Button>();
  Image* attack = Picture("Attack", canvas, {1200, 0}, {600, 600}, {1, 1, 1, 1});
  TouchButton* control = attack->gameObject().AddComponent<TouchButton>();
  control->controlName = "AttackButton";
  Frames(1);
  const glm::ivec2 playPixel{100, 100};
  // The control spans x = 1200 to 1800, so its middle is at 1500, or pixel 500.
  const glm::ivec2 attackPixel{1500 / 3, 100};
  EXPECT_EQ(Shot().At(playPixel.x, playPixel.y).r, 255);

  EventSystem& events = EventSystem::Of(engine);
  ASSERT_TRUE(events.PressWidget(play->gameObject()));
  ASSERT_TRUE(events.PressWidget(attack->gameObject()));
  Frames(1);
  Bitmap pressed = Shot();
  // The pressed tint is 0.78 of white: 255 * 0.78 is about 199.
  EXPECT_NEAR(pressed.At(playPixel.x, playPixel.y).r, 199, 2);
  EXPECT_NEAR(pressed.At(attackPixel.x, attackPixel.y).r, 199, 2);
  // Both are released before they are disabled, so the next shot shows the disabled look alone.
  events.ReleaseWidget(play->gameObject());
  events.ReleaseWidget(attack->gameObject());

  button->interactable = false;
  control->SetActivated(false);
  Frames(1);
  Bitmap disabled = Shot();
  // Over the black screen: 0.78 of white at half opacity.
  EXPECT_NEAR(disabled.At(playPixel.x, playPixel.y).r, 99, 3);
  EXPECT_NEAR(disabled.At(attackPixel.x, attackPixel.y).r, 99, 3);
}

TEST_F(CanvasDrawerTest, TextsInLatinCyrillicAndChineseAllShowGlyphs) {
  ASSERT_NE(render->text(), nullptr);
  FontLibrary& fonts = render->text()->fonts();
  // One Chinese glyph stands for the whole script; without such a font the third label could not
  // pass.
  if (!fonts.Has(U'火')) GTEST_SKIP() << "no CJK font installed";
  GameObject* canvas = MakeCanvas("Canvas", 0);
  const char* texts[] = {"Fire Crew", "Пожарные", "消防队"};
  for (int i = 0; i < 3; ++i) {
    // Each label fills a band 360 units high, which is 120 pixels, so the three can be counted
    // separately.
    Text* label = Widget(texts[i], canvas, {0.0f, 360.0f * i}, {1920, 360})->AddComponent<Text>();
    label->text = texts[i];
    label->fontSize = 150;
    label->alignment = Alignment::MiddleCenter;
  }
  Frames(1);
  const Bitmap shot = Shot();
  for (int i = 0; i < 3; ++i) {
    const int lit = LitPixels(shot, 0, 120 * i, kWidth, 120 * (i + 1));
    // Glyphs, not missing-glyph boxes or nothing: a fair share of the band is ink, not all of it.
    EXPECT_GT(lit, 600) << texts[i];
    // A band holds 640 * 120 = 76800 pixels and at most a third of them, 25600, may be lit.
    EXPECT_LT(lit, kWidth * 120 / 3) << texts[i];
  }
  // Centred: the left and right margins of each band stay dark.
  EXPECT_EQ(LitPixels(shot, 0, 0, 60, kHeight), 0);
  EXPECT_EQ(LitPixels(shot, kWidth - 60, 0, kWidth, kHeight), 0);
}

TEST_F(CanvasDrawerTest, ACanvasWithItsOwnReferenceScalesItsWidgetsToTheScreen) {
  GameObject* small = MakeCanvas("Small", 0, {960, 540});
  // Half of its 960 x 540 canvas, which is half of the screen.
  Picture("Half", small, {0, 0}, {480, 540}, {1, 1, 1, 1});
  Frames(1);
  const Bitmap shot = Shot();
  // 480 of 960 units is half the screen, so the edge falls at pixel 320. Sampling 3 pixels to
  // either side avoids any blending at the edge itself.
  EXPECT_EQ(shot.At(kWidth / 2 - 3, kHeight / 2).r, 255);
  EXPECT_EQ(shot.At(kWidth / 2 + 3, kHeight / 2).r, 0);
}

TEST_F(CanvasDrawerTest, SliderFillFollowsTheValue) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* bar = Widget("slider", canvas, {0, 0}, {1920, 300});
  Slider* slider = bar->AddComponent<Slider>();
  GameObject* fill = engine.CreateObject("Fill");
  fill->transform().SetParent(&bar->transform(), false);
  RectTransform* fillRect = fill->AddComponent<RectTransform>();
  // The fill is stretched over the entire bar with no extra size, so its drawn width comes from
  // the slider's value alone.
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {1, 1};
  fillRect->sizeDelta = {0, 0};
  fill->AddComponent<Image>()->color = {1, 1, 1, 1};
  slider->fillRect = fill;
  // Set after fillRect is assigned, so the slider already knows which object to resize.
  slider->SetValue(0.25f);
  Frames(1);
  const Bitmap shot = Shot();
  // A quarter of 640 is 160, so pixel 157 must be lit and 163 dark. Row 50 is halfway down the
  // bar, which is 100 pixels high.
  EXPECT_EQ(shot.At(kWidth / 4 - 3, 50).r, 255);
  EXPECT_EQ(shot.At(kWidth / 4 + 3, 50).r, 0);
}

}  // namespace
}  // namespace fc
