/*
 * Runs the render system inside an engine with an offscreen window and checks the pictures it
 * makes and the figures it reports about its frames. A test builds a scene from components, runs
 * frames, then reads pixels from a screenshot, often at the place where the camera projects a
 * world point. Backgrounds are black and boxes unlit unless a test changes that, so colours can be
 * compared exactly. One test looks only at the type registry and needs no window.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/gl_probe.hpp"
#include "engine/register_engine_types.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/dev_overlay.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

namespace fc {
namespace {

// The same 16:9 shape as the 1920 x 1080 reference canvas, so six canvas units make one pixel both
// across and down. The UI tests work out their pixels from this.
constexpr int kSystemWidth = 320;
constexpr int kSystemHeight = 180;

class RenderSystemTest : public test::EngineTest {
 protected:
  // GTEST_SKIP returns from this function only and leaves `render` null, so a derived SetUp has to
  // check IsSkipped before it goes on.
  void SetUp() override {
    if (!GlProbe::Available()) GTEST_SKIP() << "no GL context on this machine: " << GlProbe::reason();
    RenderSystemOptions options;
    options.window = WindowSettings::Offscreen(kSystemWidth, kSystemHeight);
    render = engine.AddSystem<RenderSystem>(engine, options);
    ASSERT_TRUE(render->available());
  }

  Camera* AddCamera(const glm::vec3& position = {0, 0, 0}) {
    GameObject* go = engine.CreateObject("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(position);
    Camera* camera = go->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    return camera;
  }

  // Unlit, so its pixels have exactly `color` without a light in the scene; a test about lighting
  // turns `lit` on again.
  MeshRenderer* AddBox(const glm::vec3& position, const glm::vec4& color, int layer = 0) {
    GameObject* go = engine.CreateObject("Box");
    go->layer = layer;
    go->transform().SetPosition(position);
    MeshRenderer* mr = go->AddComponent<MeshRenderer>();
    mr->color = color;
    mr->lit = false;
    return mr;
  }

  // Draws the scene as it stands now, so a change made after the last frame shows without running
  // another. The picture goes through a PNG file, which puts saving and loading under test too.
  Bitmap Shot() {
    // One file per process: ctest runs tests in parallel processes that share the temporary directory.
    const std::string path = ::testing::TempDir() + "/render_system_" + std::to_string(getpid()) + ".png";
    // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(render->Screenshot(path));
    return Bitmap::Load(path);
  }

  // Viewport y runs up from the bottom while image rows run down from the top, hence the flip: a
  // viewport point of (0.5, 0.25) gives pixel (160, 135).
  glm::ivec2 Pixel(const Camera& camera, const glm::vec3& world) const {
    const glm::vec3 p = camera.WorldToViewportPoint(world, static_cast<float>(kSystemWidth) / kSystemHeight);
    return {static_cast<int>(p.x * kSystemWidth), static_cast<int>((1.0f - p.y) * kSystemHeight)};
  }

  RenderSystem* render = nullptr;
};

TEST_F(RenderSystemTest, ScreenshotShowsTheSceneAsTheMainCameraSeesIt) {
  Camera* camera = AddCamera();
  AddBox({1.5f, 0.5f, 6.0f}, {1, 0, 0, 1});
  Frames(1);
  const Bitmap shot = Shot();
  ASSERT_EQ(shot.width(), kSystemWidth);
  // The box's centre projects onto its near face: at z = 5.5 the same ray is at x = 1.375, inside
  // the face's 1 to 2.
  const glm::ivec2 at = Pixel(*camera, {1.5f, 0.5f, 6.0f});
  EXPECT_EQ(shot.At(at.x, at.y), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_GT(render->stats().drawCalls, 0);
}

TEST_F(RenderSystemTest, LayersTheCameraLeavesOutAndDisabledRenderersDoNotShow) {
  Camera* camera = AddCamera();
  // A mask with one bit for each layer; this clears bit 8, so that layer alone is left out.
  camera->cullingMask = ~(1 << 8);
  AddBox({-1.5f, 0, 6}, {0, 1, 0, 1}, 8);
  MeshRenderer* disabled = AddBox({1.5f, 0, 6}, {0, 0, 1, 1});
  disabled->SetEnabled(false);
  MeshRenderer* inactive = AddBox({0, 1.2f, 6}, {1, 1, 1, 1});
  inactive->gameObject().SetActive(false);
  Frames(1);
  const Bitmap shot = Shot();
  for (const glm::vec3& p : {glm::vec3(-1.5f, 0, 6), glm::vec3(1.5f, 0, 6), glm::vec3(0, 1.2f, 6)}) {
    const glm::ivec2 at = Pixel(*camera, p);
    EXPECT_EQ(shot.At(at.x, at.y), glm::u8vec4(0, 0, 0, 255)) << p.x << "," << p.y;
  }
  // The items must be left out before drawing, not merely come out black.
  EXPECT_EQ(render->stats().visibleItems, 0);
  disabled->SetEnabled(true);
  const glm::ivec2 at = Pixel(*camera, {1.5f, 0, 6});
  EXPECT_EQ(Shot().At(at.x, at.y), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(RenderSystemTest, DirectionalLightComponentIsTheSun) {
  AddCamera();
  GameObject* sunObject = engine.CreateObject("Sun");
  // Shining along +Z, onto the faces the camera sees.
  Light* sun = sunObject->AddComponent<Light>();
  sun->intensity = 0.5f;
  MeshRenderer* box = AddBox({0, 0, 4}, {1, 1, 1, 1});
  box->lit = true;
  Frames(1);
  const int lit = Shot().At(kSystemWidth / 2, kSystemHeight / 2).r;
  sun->SetEnabled(false);
  const int dark = Shot().At(kSystemWidth / 2, kSystemHeight / 2).r;
  // The difference cancels any light that remains without the sun. Half intensity straight onto a
  // white face adds 0.5 x 255, about 128, and leaves room below white, where a full one could
  // clip.
  EXPECT_NEAR(lit - dark, 128, 3);
}

// A white wall filling the view, with a volume whose effects each test switches on one at a time.
class PostProcessTest : public RenderSystemTest {
 protected:
  void SetUp() override {
    RenderSystemTest::SetUp();
    // The skip in the base SetUp does not end this one; without this check the scene would be
    // built with no render system to draw it.
    if (IsSkipped()) return;
    AddCamera();
    AddBox({0, 0, 4}, {0.5f, 0.5f, 0.5f, 1})->transform().SetLocalScale({40, 40, 1});
    volume = engine.CreateObject("PostProcess")->AddComponent<PostProcessVolume>();
    // The effects start switched off, so each test compares with the plain wall and sees only the
    // effect it turns on.
    volume->profile.colorGrading = false;
    volume->profile.vignette = false;
    volume->profile.depthOfField = false;
    Frames(1);
  }
  PostProcessVolume* volume = nullptr;
};

TEST_F(PostProcessTest, GradingAndVignetteChangeThePictureAndDisablingTheVolumeRestoresIt) {
  const Bitmap plain = Shot();
  const int grey = plain.At(kSystemWidth / 2, kSystemHeight / 2).r;
  // The unlit wall is one flat grey, so a corner that differs from the middle later on can only
  // come from an effect.
  EXPECT_EQ(plain.At(2, 2).r, grey);

  volume->profile.colorGrading = true;
  volume->profile.exposure = 1.0f;
  // One step of exposure doubles the brightness. The grey is about half of full brightness, so
  // doubling lands near white and has to be capped at 255.
  EXPECT_NEAR(Shot().At(kSystemWidth / 2, kSystemHeight / 2).r, std::min(2 * grey, 255), 3);
  volume->profile.colorGrading = false;

  volume->profile.vignette = true;
  volume->profile.vignetteIntensity = 0.6f;
  const Bitmap vignetted = Shot();
  EXPECT_NEAR(vignetted.At(kSystemWidth / 2, kSystemHeight / 2).r, grey, 2);
  EXPECT_LT(vignetted.At(2, 2).r, grey - 30);

  // The vignette is still switched on in the profile here, so this shows that a disabled volume is
  // ignored as a whole.
  volume->SetEnabled(false);
  EXPECT_EQ(Shot().At(2, 2).r, grey);
}

// The black box is 20 wide round x = 10.25, so its left edge is at x = 0.25, just right of the
// middle. The picture is compared with the focus on that edge and then far behind it.
TEST_F(PostProcessTest, DepthOfFieldBlursAnEdgeOutOfFocusOnly) {
  // A black half on the wall gives a sharp edge at the middle of the picture.
  AddBox({10.25f, 0, 3.9f}, {0, 0, 0, 1})->transform().SetLocalScale({20, 40, 1});
  volume->profile.depthOfField = true;
  // Forty-eight pixels at 1080 lines are eight at this picture's 180.
  volume->profile.blurRadius = 48.0f;
  volume->profile.focusRange = 2.0f;
  // In focus at the faces the camera sees, 3.4 and 3.5 units away: the edge stays sharp.
  volume->profile.focusDistance = 3.45f;
  // Counts the pixels of the middle row that are neither black nor the wall's grey of about 128,
  // which is how wide the edge has become. A sharp edge leaves two at most.
  auto edgeWidth = [&](const Bitmap& shot) {
    int mixed = 0;
    for (int x = 0; x < kSystemWidth; ++x) {
      const int v = shot.At(x, kSystemHeight / 2).r;
      mixed += v > 10 && v < 118;
    }
    return mixed;
  };
  const int sharp = edgeWidth(Shot());
  // Far behind both faces, so the two sides of the edge are out of focus.
  volume->profile.focusDistance = 40.0f;
  const int blurred = edgeWidth(Shot());
  EXPECT_LE(sharp, 2);
  EXPECT_GE(blurred, 3);
}

// The group sits on the panel and the image on its child, so the test shows both alpha and scale
// being handed down from parent to child.
TEST_F(RenderSystemTest, CanvasGroupAtHalfAlphaHalvesAnImageOverBlack) {
  AddCamera();
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  GameObject* panel = engine.CreateObject("Panel");
  panel->transform().SetParent(&canvas->transform(), false);
  RectTransform* rect = panel->AddComponent<RectTransform>();
  // Stretched over the whole canvas.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* picture = engine.CreateObject("Picture");
  picture->transform().SetParent(&panel->transform(), false);
  RectTransform* pictureRect = picture->AddComponent<RectTransform>();
  // The left half of the 1920 x 1080 reference canvas.
  pictureRect->anchorMin = {0, 0};
  pictureRect->anchorMax = {0, 1};
  pictureRect->pivot = {0, 0.5f};
  // The anchors meet at the left side, so the width is the 960 given here; they span the full
  // height, so a 0 there adds nothing to it.
  pictureRect->sizeDelta = {960, 0};
  picture->AddComponent<Image>()->color = {1, 1, 1, 1};
  Frames(1);
  const Bitmap shot = Shot();
  // White at half alpha over black gives 0.5 x 255, about 128. The picture covers columns 0 to
  // 159, so column 80 is inside it and column 240 is not.
  EXPECT_NEAR(shot.At(kSystemWidth / 4, kSystemHeight / 2).r, 128, 1);
  EXPECT_EQ(shot.At(kSystemWidth * 3 / 4, kSystemHeight / 2).r, 0);
  EXPECT_GT(render->uiQuads(), 0);

  // Scaled to half about its pivot, the panel takes its children with it.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  // Halved about its middle, the panel spans 480 to 1440 canvas units and the picture 480 to 960,
  // which is columns 80 to 160. So column 70 is now bare and column 150 still grey.
  const Bitmap scaled = Shot();
  EXPECT_EQ(scaled.At(kSystemWidth / 4 - 10, kSystemHeight / 2).r, 0);
  EXPECT_NEAR(scaled.At(kSystemWidth / 2 - 10, kSystemHeight / 2).r, 128, 1);
}

TEST_F(RenderSystemTest, StoppedEmitterDrawsNothingOnceItsParticlesLivedOut) {
  AddCamera();
  GameObject* fire = engine.CreateObject("Fire");
  fire->transform().SetPosition({0, 0, 5});
  ParticleEmitter* flames = fire->AddComponent<ParticleEmitter>();
  flames->settings.rate = 100.0f;
  flames->settings.lifetimeMin = flames->settings.lifetimeMax = 0.5f;
  flames->settings.speedMin = flames->settings.speedMax = 0.2f;
  flames->settings.sizeMin = flames->settings.sizeMax = 1.0f;
  flames->settings.blend = ParticleBlend::Additive;
  GameObject* smokeObject = engine.CreateObject("Smoke");
  smokeObject->transform().SetParent(&fire->transform(), false);
  ParticleEmitter* smoke = smokeObject->AddComponent<ParticleEmitter>();
  smoke->settings.rate = 50.0f;
  smoke->settings.lifetimeMin = smoke->settings.lifetimeMax = 0.5f;
  Seconds(0.3);
  EXPECT_GT(flames->particleCount(), 0);
  EXPECT_GT(smoke->particleCount(), 0);
  // The statistics belong to the last picture drawn, so one is taken before they are read.
  Shot();
  EXPECT_GT(render->stats().particles, 0);

  flames->Stop();
  EXPECT_FALSE(smoke->isPlaying()) << "stopping stops the children";
  Seconds(0.25);
  EXPECT_GT(flames->particleCount(), 0) << "particles already out live on";
  // With the 0.25 s before it this makes 0.6 s since Stop, past the lifetime of 0.5 s that both
  // emitters have.
  Seconds(0.35);
  EXPECT_EQ(flames->particleCount(), 0);
  EXPECT_EQ(smoke->particleCount(), 0);
  const Bitmap shot = Shot();
  EXPECT_EQ(render->stats().particles, 0);
  EXPECT_EQ(shot.At(kSystemWidth / 2, kSystemHeight / 2), glm::u8vec4(0, 0, 0, 255));
}

// A camera drawing green into the render texture "minimap", which a 400x400 image in the middle of the
// screen shows.
Camera* AddMinimapTo(Engine& engine) {
  GameObject* mapObject = engine.CreateObject("MapCamera");
  Camera* map = mapObject->AddComponent<Camera>();
  // Only this name ties the camera to the image, whose `sprite` below must be the same.
  map->targetTexture = "minimap";
  map->targetWidth = map->targetHeight = 64;
  map->clearFlags = CameraClearFlags::SolidColor;
  map->backgroundColor = {0, 1, 0, 1};
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  GameObject* picture = engine.CreateObject("Minimap");
  picture->transform().SetParent(&canvas->transform(), false);
  // 400 canvas units are about 67 pixels, so the image covers the middle of the screen but not its
  // corners.
  picture->AddComponent<RectTransform>()->sizeDelta = {400, 400};
  picture->AddComponent<Image>()->sprite = "minimap";
  return map;
}

TEST_F(RenderSystemTest, CameraDrawsIntoANamedRenderTextureThatImagesShow) {
  AddCamera();
  Camera* map = AddMinimapTo(engine);
  map->transform().SetPosition({100, 0, 0});
  Frames(1);
  const Bitmap shot = Shot();
  EXPECT_EQ(shot.At(kSystemWidth / 2, kSystemHeight / 2), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(shot.At(5, 5), glm::u8vec4(0, 0, 0, 255));
  // A camera that draws into a texture must not take the place of the main camera.
  EXPECT_EQ(Camera::main(), engine.Find("Main Camera")->GetComponent<Camera>());
}

TEST_F(RenderSystemTest, ATextureCameraWithAFrameIntervalKeepsItsLastPictureInBetween) {
  AddCamera();
  Camera* map = AddMinimapTo(engine);
  map->frameInterval = 2;
  Frames(1);
  // The new colour tells the two pictures apart: green can only come from before this line, red
  // only from a drawing made after it.
  map->backgroundColor = {1, 0, 0, 1};
  EXPECT_EQ(Shot().At(kSystemWidth / 2, kSystemHeight / 2), glm::u8vec4(0, 255, 0, 255))
      << "an odd frame keeps the picture";
  Frames(1);
  EXPECT_EQ(Shot().At(kSystemWidth / 2, kSystemHeight / 2), glm::u8vec4(255, 0, 0, 255))
      << "the next even frame draws";
}

// A plain TEST without the fixture, so it also runs on machines where no GL context can be made.
TEST(RenderTypesTest, ComponentsAreKnownToDataByName) {
  RegisterEngineTypes();
  for (const char* name : {"Camera", "Light", "MeshRenderer", "ParticleEmitter", "RenderEnvironment"}) {
    EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
  }
  const TypeInfo* mesh = TypeRegistry::Instance().Find("MeshRenderer");
  ASSERT_NE(mesh, nullptr);
  // A lower bound, so that fields can be added to the component without changing the test.
  EXPECT_GE(mesh->fields.size(), 5u);
}

}  // namespace
}  // namespace fc

namespace fc {
namespace {

TEST_F(RenderSystemTest, DeveloperOverlayListsTheTreeAndTheSelectedObjectsFields) {
  AddCamera();
  MeshRenderer* box = AddBox({0, 0, 5}, {1, 0, 0, 1});
  GameObject* wheel = engine.CreateObject("Wheel");
  wheel->transform().SetParent(&box->transform(), false);
  render->overlay().visible = true;
  // One step down has to land on the second line, the box, because its MeshRenderer is looked for
  // among the fields below.
  render->overlay().MoveSelection(1);
  Frames(1);
  const std::vector<std::string>& tree = render->overlay().treeLines();
  // The frame above fills the lines. A child follows its parent, indented by two spaces.
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0], "Main Camera");
  EXPECT_EQ(tree[1], "Box");
  EXPECT_EQ(tree[2], "  Wheel");
  const std::vector<std::string>& fields = render->overlay().fieldLines();
  EXPECT_NE(std::find(fields.begin(), fields.end(), "MeshRenderer"), fields.end());
  EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                          [](const std::string& f) { return f.find("mesh = ") != std::string::npos; }));
  const Bitmap shot = Shot();
  // The panel darkens the left edge and its text and graph light some pixels in it.
  int lit = 0;
  for (int y = 0; y < kSystemHeight; ++y) {
    // Counts by green, which the red box lacks, so only the overlay itself can light these pixels.
    for (int x = 0; x < 140; ++x) lit += shot.At(x, y).g > 100;
  }
  EXPECT_GT(lit, 50);
}

}  // namespace
}  // namespace fc

namespace fc {
namespace {

TEST_F(RenderSystemTest, AFrameThatWouldShowTheSamePictureIsNotDrawnAgain) {
  AddCamera();
  MeshRenderer* box = AddBox({0, 0, 6}, {1, 0, 0, 1});
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  GameObject* picture = engine.CreateObject("Picture");
  picture->transform().SetParent(&canvas->transform(), false);
  picture->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  Image* image = picture->AddComponent<Image>();
  Frames(1);
  EXPECT_TRUE(render->frameCost().drawn);
  // Nothing has changed since the frame before, so this one must be skipped.
  Frames(1);
  EXPECT_FALSE(render->frameCost().drawn);

  // What changes the picture draws it; a move no player could see (a world paused at a tiny time scale)
  // does not.
  struct Change {
    const char* what;
    std::function<void()> make;
    bool drawn;
  };
  // The order matters, since the changes pile up on one scene: the box stays green and the image
  // hidden, and the screenshot at the end relies on both, as the image would lie over the box.
  const Change changes[] = {
      {"a hundredth of a millimetre",
       [&] {
         box->transform().Translate({1e-5f, 0, 0});
       },
       false},
      {"ten centimetres",
       [&] {
         box->transform().Translate({0.1f, 0, 0});
       },
       true},
      {"the box's color",
       [&] {
         box->color = {0, 1, 0, 1};
       },
       true},
      {"an image's color",
       [&] {
         image->color = {0, 0, 1, 1};
       },
       true},
      {"the image hidden", [&] { picture->SetActive(false); }, true},
      {"the camera turned",
       [&] {
         Camera::main()->transform().Rotate({0, 1, 0});
       },
       true},
  };
  for (const Change& change : changes) {
    change.make();
    Frames(1);
    EXPECT_EQ(render->frameCost().drawn, change.drawn) << change.what;
    // A second frame without a change shows that the one before it was remembered as the last
    // picture; otherwise every later frame would be drawn again.
    Frames(1);
    EXPECT_FALSE(render->frameCost().drawn) << "the frame after " << change.what;
  }
  // A screenshot draws whatever the last frame did.
  const glm::ivec2 at = Pixel(*Camera::main(), box->transform().position());
  // The loop ended on a frame that was skipped, so this pixel proves that a screenshot does not
  // depend on the frame before it having drawn.
  EXPECT_EQ(Shot().At(at.x, at.y), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RenderSystemTest, BelowFullRenderScaleTheWorldIsDrawnSmallerAndScaledUpUnderASharpUi) {
  Camera* camera = AddCamera();
  AddBox({0, 0, 6}, {1, 0, 0, 1});
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  GameObject* picture = engine.CreateObject("Picture");
  picture->transform().SetParent(&canvas->transform(), false);
  RectTransform* rect = picture->AddComponent<RectTransform>();
  // A white bar over the left quarter of the screen, its right edge in the middle of a pixel pair.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 1};
  rect->pivot = {0, 0.5f};
  // 486 canvas units are 81 pixels. At half scale, columns 80 and 81 would share one pixel, so a
  // UI drawn at the world's resolution could not place this edge exactly.
  rect->sizeDelta = {486, 0};
  picture->AddComponent<Image>()->color = {1, 1, 1, 1};
  engine.application().renderScale = 0.5f;
  // With adapting left on, the time a frame takes could move the scale away from the value under
  // test.
  engine.application().adaptiveRenderScale = false;
  Frames(1);
  EXPECT_FLOAT_EQ(render->frameCost().renderScale, 0.5f);
  const Bitmap shot = Shot();
  const glm::ivec2 centre = Pixel(*camera, {0, 0, 6});
  // Well inside the box, where scaling up has only red to mix, so the colour stays exact.
  EXPECT_EQ(shot.At(centre.x, centre.y), glm::u8vec4(255, 0, 0, 255));
  // The UI's edge is one step from white to black at the screen's own resolution.
  const int edge = static_cast<int>(486.0f / 1920.0f * kSystemWidth);
  // The edge falls at 81, so column 80 must be fully white and column 82 fully black, with no grey
  // spilling over from a smaller picture.
  EXPECT_EQ(shot.At(edge - 1, kSystemHeight / 2).r, 255);
  EXPECT_EQ(shot.At(edge + 1, kSystemHeight / 2).r, 0);

  engine.application().renderScale = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(render->frameCost().renderScale, 1.0f);
  EXPECT_EQ(Shot().At(centre.x, centre.y), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace fc

namespace fc {
namespace {

// The house is 8 wide round x = 3 and encloses the distant speck, so pixels could not tell whether
// the speck was drawn. The test reads the item counts instead.
TEST_F(RenderSystemTest, ThingsLessThanAPixelAcrossAreLeftOutUnlessTheViewIsOrthographic) {
  Camera* camera = AddCamera();
  // At 100 units a 180-line view of 60 degrees shows about 1.6 units a pixel.
  MeshRenderer* speck = AddBox({0, 0, 100}, {1, 1, 1, 1});
  speck->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  MeshRenderer* house = AddBox({3, 0, 100}, {1, 1, 1, 1});
  house->transform().SetLocalScale({8, 8, 8});
  Frames(1);
  EXPECT_EQ(render->stats().visibleItems, 1);
  // The two counts add up to the two boxes: the house is drawn and the speck, under a pixel
  // across, is left out.
  EXPECT_EQ(render->stats().culledItems, 1);
  // Brought near, the speck is drawn.
  speck->transform().SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_EQ(render->stats().visibleItems, 2);
  speck->transform().SetPosition({0, 0, 100});
  camera->orthographic = true;
  // At this size a pixel is at least a third of a unit, as even 60 units over 180 lines show, so
  // the speck of 0.2 is still under a pixel. It must be drawn all the same, because the rule holds
  // only for perspective views.
  camera->orthographicSize = 60.0f;
  Frames(1);
  EXPECT_EQ(render->stats().visibleItems, 2);
}

}  // namespace
}  // namespace fc
