/*
 * Draws small scenes through the fixture's renderer and judges them by single pixels of the
 * picture read back, and in places by the renderer's counters. Helper functions build the items,
 * cameras and lighting; a test fills a SceneDraw, passes it to Render with a camera, and asks
 * Project which pixel a world point lands on. Colors are chosen so that the expected channel value
 * can be worked out by hand, with a tolerance where blending or filtering rounds. Tests that need
 * several cameras, a target or changed settings call the frame functions themselves and must keep
 * the order begin, draw, end, read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_target.hpp"
#include "gl_fixture.hpp"

namespace fc {
namespace {

using testing::GlFixture;

// Opaque black: a pixel nothing was drawn on reads exactly (0, 0, 0, 255), so color found
// elsewhere must come from the scene.
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Unlit is the default because an unlit color reaches the pixel unchanged and can be compared
// exactly. The world matrix holds a translation only; tests that want another size multiply a
// scale on its right, which resizes the mesh about its own centre before it is moved into place.
DrawItem Item(MeshId mesh, const glm::vec3& position, const glm::vec4& color, bool lit = false,
              int layer = 0) {
  DrawItem item;
  item.mesh = mesh;
  item.world = glm::translate(glm::mat4(1.0f), position);
  item.material.color = color;
  item.material.lit = lit;
  item.layer = layer;
  return item;
}

// Position and rotation keep their defaults, which look along +Z with +X to the right, so tests
// place what should be seen at a positive z.
CameraView BlackCamera() {
  CameraView camera;
  camera.clear = CameraClear::Color;
  camera.clearColor = kBlack;
  return camera;
}

// The shadow tests' view: 6 m up and 6 m back, looking 45 degrees down at the origin.
CameraView LookingDownAtTheGround() {
  CameraView camera = BlackCamera();
  camera.position = {0, 6, -6};
  // A positive turn about X tips the forward axis from (0, 0, 1) to (0, -0.71, 0.71). From (0, 6,
  // -6) that ray meets the ground at the origin, so the origin is in the middle of the picture.
  camera.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  return camera;
}

// A sun straight overhead at 0.8 over an ambient of 0.2: white ground reads 255 in the sun, 51 in shadow.
SceneDraw UnderTheNoonSun() {
  SceneDraw scene;
  scene.lighting.sunDirection = {0, -1, 0};
  scene.lighting.sunColor = glm::vec3(0.8f);
  // Sun and ambient add up to exactly 1, so sunlit white is full but not clipped, and ambient
  // alone gives 0.2 * 255 = 51.
  scene.lighting.ambient = glm::vec3(0.2f);
  return scene;
}

// Adds to the GL fixture the one-camera frame and the world-to-pixel lookup that the tests share.
class RendererTest : public GlFixture {
 protected:
  // Runs one whole frame with a single camera and reads the screen after the frame has ended.
  // Counters that a test reads from the renderer afterwards belong to this last frame.
  Bitmap Render(const CameraView& camera, const SceneDraw& scene) {
    renderer->BeginFrame(kWidth, kHeight);
    renderer->DrawScene(camera, scene);
    renderer->EndFrame();
    return renderer->ReadScreen();
  }

  // The casts drop the fraction, which gives the pixel that contains the point: 100.7 becomes 100.
  // Row 0 is the top row, as in the Bitmap. Pass the same camera the picture was rendered with, or
  // the pixel read has nothing to do with the point.
  glm::ivec2 Project(const CameraView& camera, const glm::vec3& world) const {
    const glm::vec3 p = camera.WorldToScreen(world, kWidth, kHeight);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
};

TEST_F(RendererTest, RedBoxIsRedAtItsProjectedPixel) {
  CameraView camera = BlackCamera();
  SceneDraw scene;
  // Off-centre, so a mirrored or upside-down view would miss the projected pixel.
  const glm::vec3 boxAt{1.5f, 0.8f, 6.0f};
  scene.items.push_back(Item(renderer->FindMesh("Box"), boxAt, {1, 0, 0, 1}));
  const Bitmap image = Render(camera, scene);
  const glm::ivec2 pixel = Project(camera, boxAt);
  EXPECT_GT(pixel.x, kWidth / 2) << "+X must show on the right";
  EXPECT_LT(pixel.y, kHeight / 2) << "+Y must show at the top";
  EXPECT_EQ(image.At(pixel.x, pixel.y), glm::u8vec4(255, 0, 0, 255));
  // The same point with x and y negated lies opposite the box across the centre. It must still
  // show the clear color, so a large or doubled red area cannot pass.
  const glm::ivec2 mirrored = Project(camera, {-boxAt.x, -boxAt.y, boxAt.z});
  EXPECT_EQ(image.At(mirrored.x, mirrored.y), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(RendererTest, CameraTurnedLooksAlongItsForward) {
  CameraView camera = BlackCamera();
  // Turned 90 degrees about Y, the camera looks along +X.
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  SceneDraw scene;
  // On the +X axis the sphere is in the centre of the turned view. A camera turned the wrong way
  // would look along -X and read black there.
  scene.items.push_back(Item(renderer->FindMesh("Sphere"), {5, 0, 0}, {0, 1, 0, 1}));
  const Bitmap image = Render(camera, scene);
  EXPECT_EQ(image.At(kWidth / 2, kHeight / 2), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RendererTest, LayerOutsideTheCullingMaskIsNotDrawn) {
  CameraView camera = BlackCamera();
  // One bit per layer: clearing bit 5 hides layer 5 and leaves the others, layer 6 among them,
  // switched on.
  camera.cullingMask = ~(1u << 5);
  SceneDraw scene;
  // Both boxes stand at the same depth and the same distance from the centre, so apart from color
  // their layer is what tells them apart.
  scene.items.push_back(Item(renderer->FindMesh("Box"), {-1.2f, 0, 5}, {1, 0, 0, 1}, false, 5));
  scene.items.push_back(Item(renderer->FindMesh("Box"), {1.2f, 0, 5}, {0, 0, 1, 1}, false, 6));
  const Bitmap image = Render(camera, scene);
  const glm::ivec2 hidden = Project(camera, {-1.2f, 0, 5});
  const glm::ivec2 shown = Project(camera, {1.2f, 0, 5});
  EXPECT_EQ(image.At(hidden.x, hidden.y), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(image.At(shown.x, shown.y), glm::u8vec4(0, 0, 255, 255));
  // An item that the mask rejects must not be counted as visible either.
  EXPECT_EQ(renderer->stats().visibleItems, 1);
}

TEST_F(RendererTest, SunLightsTheFacesTurnedTowardsIt) {
  CameraView camera = BlackCamera();
  SceneDraw scene;
  // The ambient is kept low but not zero, so a face turned away from the sun has a known value of
  // its own instead of plain black.
  scene.lighting.ambient = glm::vec3(0.1f);
  scene.lighting.sunColor = glm::vec3(1.0f);
  // Light that travels along +Z hits the faces the camera sees; along -Z it hits their backs.
  scene.lighting.sunDirection = {0, 0, 1};
  scene.items.push_back(Item(renderer->FindMesh("Box"), {0, 0, 4}, {1, 1, 1, 1}, true));
  const Bitmap lit = Render(camera, scene);
  scene.lighting.sunDirection = {0, 0, -1};
  const Bitmap unlit = Render(camera, scene);
  const glm::u8vec4 front = lit.At(kWidth / 2, kHeight / 2);
  const glm::u8vec4 back = unlit.At(kWidth / 2, kHeight / 2);
  // Ambient and head-on sun come to 1.1, more than a channel can hold, so the value is bounded
  // from below only.
  EXPECT_GT(front.r, 240);
  // With the sun on the far side the ambient remains: 0.1 * 255 = 25.5, about 26.
  EXPECT_NEAR(back.r, 26, 3);
}

TEST_F(RendererTest, EmissionAddsToTheColor) {
  CameraView camera = BlackCamera();
  SceneDraw scene;
  // A black base color reflects nothing however it is lit, so what the pixel shows is the
  // emission: 0.5 * 255 is about 128 in green.
  DrawItem item = Item(renderer->FindMesh("Box"), {0, 0, 4}, {0.0f, 0.0f, 0.0f, 1.0f}, true);
  item.material.emission = {0.0f, 0.5f, 0.0f};
  scene.items.push_back(item);
  const Bitmap image = Render(camera, scene);
  EXPECT_NEAR(image.At(kWidth / 2, kHeight / 2).g, 128, 2);
}

TEST_F(RendererTest, ObjectsSharingAMeshDrawInOneCall) {
  CameraView camera = BlackCamera();
  SceneDraw scene;
  // Lays the boxes out in 5 rows of 10, x from -4.5 to 4.5 and y from -2 to 2; i / 10 is an
  // integer division. Box 27, for example, is in column 7 and row 2, at (2.5, 0). The red part
  // differs from box to box, so differing colors must not split the call.
  for (int i = 0; i < 50; ++i) {
    scene.items.push_back(Item(renderer->FindMesh("Box"), {(i % 10) - 4.5f, (i / 10) - 2.0f, 12},
                               {i / 50.0f, 0.5f, 0.2f, 1.0f}));
  }
  scene.items.push_back(Item(renderer->FindMesh("Sphere"), {0, 0, 8}, {1, 1, 1, 1}));
  // Behind the camera: culled, never drawn.
  scene.items.push_back(Item(renderer->FindMesh("Sphere"), {0, 0, -8}, {1, 1, 1, 1}));
  Render(camera, scene);
  // One call for the 50 boxes and one for the sphere in front. Visible items are 50 + 1 = 51, and
  // the sphere behind the camera shows up in the culled count alone.
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  EXPECT_EQ(renderer->stats().visibleItems, 51);
  EXPECT_EQ(renderer->stats().culledItems, 1);
}

TEST_F(RendererTest, ShadowDarkensTheGroundUnderARoof) {
  const CameraView camera = LookingDownAtTheGround();
  SceneDraw scene = UnderTheNoonSun();
  scene.items.push_back(Item(renderer->FindMesh("Plane"), {0, 0, 0}, {1, 1, 1, 1}, true));
  // A slab over the origin; the camera sees the ground under its near edge past the slab's front.
  DrawItem roof = Item(renderer->FindMesh("Box"), {0, 2, 0}, {1, 1, 1, 1}, true);
  // The slab now covers x from -1.5 to 1.5, y from 1.9 to 2.1 and z from -0.5 to 0.5. With the sun
  // straight overhead its shadow has the same outline on the ground.
  roof.world = glm::scale(roof.world, glm::vec3(3.0f, 0.2f, 1.0f));
  scene.items.push_back(roof);
  // z = 0.3 is inside the shadow, and the line of sight to it passes the slab's height at z of
  // about -1.7 to -1.9, well in front of the slab.
  const glm::ivec2 underRoof = Project(camera, {0, 0, 0.3f});
  // z = 2 is clear of the shadow, but with little room to spare: its line of sight goes through y
  // = 1.9 at z of about -0.53, just before the slab's edge at -0.5. A point much further back
  // would show the slab instead of the ground.
  const glm::ivec2 inSun = Project(camera, {0, 0, 2.0f});

  // The same scene is drawn twice with nothing but this switch changed. The first picture must
  // read full white under the roof, which shows that the 51 in the second comes from the shadow
  // and not from the slab covering the pixel.
  scene.lighting.shadows = false;
  const Bitmap off = Render(camera, scene);
  scene.lighting.shadows = true;
  const Bitmap on = Render(camera, scene);
  EXPECT_NEAR(off.At(underRoof.x, underRoof.y).r, 255, 2);
  EXPECT_NEAR(on.At(underRoof.x, underRoof.y).r, 51, 4);
  EXPECT_NEAR(on.At(inSun.x, inSun.y).r, 255, 2);
}

// The shadow's edge fades over a few pixels instead of stepping from shadow to sun: with a coarse map a
// hard edge would jump from the shadowed to the lit value between two neighbouring pixels.
TEST_F(RendererTest, AShadowsEdgeIsFilteredIntoASoftRamp) {
  const CameraView camera = LookingDownAtTheGround();
  SceneDraw scene = UnderTheNoonSun();
  scene.lighting.shadows = true;
  // A low resolution spread over a long distance makes each texel of the map cover more ground,
  // which widens the fade enough to measure it in screen pixels.
  scene.lighting.shadowResolution = 256;
  scene.lighting.shadowDistance = 40.0f;
  scene.items.push_back(Item(renderer->FindMesh("Plane"), {0, 0, 0}, {1, 1, 1, 1}, true));
  DrawItem roof = Item(renderer->FindMesh("Box"), {0, 2, 0}, {1, 1, 1, 1}, true);
  roof.world = glm::scale(roof.world, glm::vec3(3.0f, 0.2f, 1.0f));
  scene.items.push_back(roof);
  const Bitmap image = Render(camera, scene);

  // Across the roof's right edge (x = 1.5) on the ground, pixel by pixel.
  const glm::ivec2 from = Project(camera, {1.0f, 0, 0.3f});
  // Both points share height and depth, and the camera has no roll, so they fall on one pixel row
  // and the walk can stay on from.y.
  const glm::ivec2 to = Project(camera, {2.0f, 0, 0.3f});
  // Stops the test if the two points do not run from left to right, since the loop below would
  // then have no edge to cross.
  ASSERT_LT(from.x, to.x);
  int inBetween = 0;
  // Starting at 0 lets the first pixel pass, as it has no left neighbour to be compared with.
  int previous = 0;
  for (int x = from.x; x <= to.x; ++x) {
    const int r = image.At(x, from.y).r;
    // Adds 1 for a value strictly between 63 and 243. The margin of 12 keeps small deviations at
    // the two flat ends from counting as part of the fade.
    inBetween += r > 51 + 12 && r < 255 - 12;
    // Two levels of rounding are allowed: after 121 a 119 passes and a 118 fails.
    EXPECT_GE(r, previous - 2) << "the ramp only brightens towards the sun, at x " << x;
    previous = r;
  }
  EXPECT_NEAR(image.At(from.x, from.y).r, 51, 4);
  EXPECT_NEAR(image.At(to.x, to.y).r, 255, 2);
  EXPECT_GE(inBetween, 3) << "the edge fades over several pixels";
}

// The sun's depth of what stands still is drawn once and reused; what moves is drawn over it each frame.
// A still thing that starts to move must take its shadow with it, not leave it behind in the reused map.
TEST_F(RendererTest, TheStillWorldsShadowIsReusedAndWhatMovesTakesItsShadowAlong) {
  const CameraView camera = LookingDownAtTheGround();
  SceneDraw scene = UnderTheNoonSun();
  scene.lighting.shadows = true;
  DrawItem ground = Item(renderer->FindMesh("Plane"), {0, 0, 0}, {1, 1, 1, 1}, true);
  // The ids stay the same through all the frames. The slab that moves later is built again with id
  // 3, so it stands for the same thing in a new place, not for a new one.
  ground.id = 1;
  scene.items.push_back(ground);
  // Builds a slab 1 m square and 0.2 m thick, whose noon shadow reaches half a metre from its
  // centre to each side.
  auto slab = [&](uint64_t id, const glm::vec3& at) {
    DrawItem item = Item(renderer->FindMesh("Box"), at, {1, 1, 1, 1}, true);
    item.world = glm::scale(item.world, glm::vec3(1.0f, 0.2f, 1.0f));
    item.id = id;
    return item;
  };
  scene.items.push_back(slab(2, {-1.5f, 2, 0}));
  scene.items.push_back(slab(3, {1.5f, 2, 0}));
  // Looks up the red channel at a ground point. One channel is enough because surfaces and light
  // are all without tint.
  auto shade = [&](const Bitmap& image, const glm::vec3& onGround) {
    const glm::ivec2 p = Project(camera, onGround);
    return static_cast<int>(image.At(p.x, p.y).r);
  };

  int redraws = 0;
  Bitmap image;
  for (int frame = 0; frame < 40; ++frame) {
    image = Render(camera, scene);
    // The counter is per frame, so it is summed over the 40 frames; a map redrawn each time would
    // add up to 40 rather than 1.
    redraws += renderer->stats().stillShadowRedraws;
  }
  EXPECT_EQ(redraws, 1) << "drawn once when they had stood still long enough, then reused";
  EXPECT_NEAR(shade(image, {-1.5f, 0, 0}), 51, 4);
  EXPECT_NEAR(shade(image, {1.5f, 0, 0}), 51, 4);

  // The right slab drives off towards the camera, a little further each frame.
  redraws = 0;
  for (int frame = 0; frame < 10; ++frame) {
    // Index 2 is the right slab, after the ground and the left slab. Its z goes from -3.00 to
    // -3.09, so it is in a new place in each of the ten frames.
    scene.items[2] = slab(3, {1.5f, 2, -3.0f - 0.01f * static_cast<float>(frame)});
    image = Render(camera, scene);
    redraws += renderer->stats().stillShadowRedraws;
  }
  EXPECT_LE(redraws, 1) << "the still map is drawn again without the mover once, not every frame";
  // This point was in the old shadow, which reached z = 0.5. The slab has moved far enough to
  // leave both the sun and the camera a free path to it.
  EXPECT_NEAR(shade(image, {1.5f, 0, 0.3f}), 255, 2) << "no shadow left where it stood";
  // In the last frame the slab covers z from -3.59 to -2.59, so -3.1 is close to the middle of its
  // shadow.
  EXPECT_NEAR(shade(image, {1.5f, 0, -3.1f}), 51, 4) << "its shadow where it is";
  EXPECT_NEAR(shade(image, {-1.5f, 0, 0}), 51, 4) << "the still slab's shadow stays";
}

TEST_F(RendererTest, FogBlendsDistantObjectsIntoTheFogColor) {
  CameraView camera = BlackCamera();
  SceneDraw scene;
  scene.lighting.fog = true;
  scene.lighting.fogColor = {0, 0, 1};
  scene.lighting.fogStart = 10.0f;
  scene.lighting.fogEnd = 20.0f;
  // The box is one unit deep, so the face towards the camera is at z = 15, halfway between fog
  // start and end: (15 - 10) / (20 - 10) = 0.5. The pixel is therefore half red and half blue.
  scene.items.push_back(Item(renderer->FindMesh("Box"), {0, 0, 15.5f}, {1, 0, 0, 1}));
  const glm::u8vec4 pixel = Render(camera, scene).At(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(pixel.r, 128, 4);
  EXPECT_NEAR(pixel.b, 128, 4);
}

TEST_F(RendererTest, SkyGradientRunsFromHorizonToTop) {
  CameraView camera;
  camera.clear = CameraClear::Sky;
  camera.skyTop = {0, 0, 1};
  camera.skyHorizon = {1, 0, 0};
  camera.skyBottom = {0, 1, 0};
  const Bitmap image = Render(camera, SceneDraw{});
  // The camera is level, so the horizon falls on the middle row. The top and bottom rows do not
  // look straight up or down and still hold some of the horizon's red, so there the test asks only
  // which channel is stronger.
  const glm::u8vec4 top = image.At(kWidth / 2, 0);
  const glm::u8vec4 horizon = image.At(kWidth / 2, kHeight / 2);
  const glm::u8vec4 bottom = image.At(kWidth / 2, kHeight - 1);
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(horizon.r, 240);
  EXPECT_GT(bottom.g, bottom.r);
}

TEST_F(RendererTest, SkyShowsOnlyWhereNothingCoversItAndThroughGlass) {
  CameraView camera;
  camera.clear = CameraClear::Sky;
  // With all three sky colors equal, a sky pixel is the same blue wherever it is read and can be
  // compared exactly.
  camera.skyTop = camera.skyHorizon = camera.skyBottom = {0, 0, 1};
  SceneDraw scene;
  const glm::vec3 solidAt{-1.2f, 0.0f, 5.0f};
  const glm::vec3 glassAt{1.2f, 0.0f, 5.0f};
  scene.items.push_back(Item(renderer->FindMesh("Box"), solidAt, {1, 0, 0, 1}));
  // An alpha of 0.5 leaves half of what is behind. If the glass were blended before the sky was
  // there, the blue half would be missing from the pixel.
  scene.items.push_back(Item(renderer->FindMesh("Box"), glassAt, {1, 0, 0, 0.5f}));
  const Bitmap image = Render(camera, scene);
  const glm::ivec2 solid = Project(camera, solidAt);
  const glm::ivec2 glass = Project(camera, glassAt);
  EXPECT_EQ(image.At(solid.x, solid.y), glm::u8vec4(255, 0, 0, 255));
  // Half red over the blue sky behind it.
  EXPECT_NEAR(image.At(glass.x, glass.y).r, 128, 4);
  EXPECT_NEAR(image.At(glass.x, glass.y).b, 128, 4);
  EXPECT_EQ(image.At(kWidth / 2, 2), glm::u8vec4(0, 0, 255, 255));
}

// The spread of one channel over a block of pixels about the centre.
int Spread(const Bitmap& image, int channel, int half) {
  // Low starts at the highest value and high at the lowest, so the first pixel sets both. The
  // block is 2 * half pixels on a side, so half must be at least 1 and small enough to stay inside
  // the picture; at 0 no pixel is read and the result is -255.
  int low = 255, high = 0;
  for (int y = image.height() / 2 - half; y < image.height() / 2 + half; ++y)
    for (int x = image.width() / 2 - half; x < image.width() / 2 + half; ++x) {
      const int v = image.At(x, y)[channel];
      low = std::min(low, v);
      high = std::max(high, v);
    }
  return high - low;
}

TEST_F(RendererTest, GrainVariesALitSurfaceOverTheWorldAndNothingElse) {
  // One grain setting, and whether the surface should then show a pattern. NaN has to be treated
  // as no grain.
  struct Case {
    float grain;
    bool lit;
    bool varies;
  };
  // Out of range comes in to 0..1; an unlit surface keeps its flat color.
  const Case cases[] = {{0.0f, true, false}, {-1.0f, true, false}, {std::nanf(""), true, false},
                        {1.0f, true, true},  {7.0f, true, true},   {1.0f, false, false}};
  for (const Case& c : cases) {
    CameraView camera = BlackCamera();
    SceneDraw scene;
    scene.lighting.ambient = glm::vec3(0.2f);
    scene.lighting.sunColor = glm::vec3(0.6f);
    scene.lighting.sunDirection = {0, 0, 1};
    DrawItem wall = Item(renderer->FindMesh("Box"), {0, 0, 6}, {0.6f, 0.6f, 0.6f, 1.0f}, c.lit);
    // The scaled wall fills the measured block with one flat face, lit evenly. Without grain it
    // reads 0.6 * (0.2 + 0.6) = 0.48 throughout, which leaves room for the pattern to go both
    // darker and brighter.
    wall.world = glm::scale(wall.world, glm::vec3(12.0f, 8.0f, 0.1f));
    wall.material.grain = c.grain;
    scene.items.push_back(wall);
    const int spread = Spread(Render(camera, scene), 1, 40);
    if (c.varies) {
      EXPECT_GT(spread, 12) << "grain " << c.grain;
    } else {
      // One level of difference is allowed for rounding on a surface that should be flat.
      EXPECT_LE(spread, 1) << "grain " << c.grain << (c.lit ? " lit" : " unlit");
    }
  }
}

TEST_F(RendererTest, CloudsCoverABlueSkyWhenAskedAndTheSunShowsThroughAClearOne) {
  CameraView camera;
  camera.clear = CameraClear::Sky;
  // Looking up at 60 degrees, the sun behind.
  camera.rotation = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0));
  // A turn of -60 degrees about X raises the view to (0, 0.87, 0.5).
  const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
  SceneDraw scene;
  // The sun direction is the way the light travels. Set to the view direction it puts the sun
  // behind the camera, so its disc cannot disturb the spread.
  scene.lighting.sunDirection = forward;
  scene.lighting.sunColor = glm::vec3(1.0f);
  // The gradient alone changes slowly over the block.
  const int bare = Spread(Render(camera, scene), 0, 60);
  EXPECT_LT(bare, 40) << "no clouds unless asked";
  camera.skyClouds = 0.7f;
  EXPECT_GT(Spread(Render(camera, scene), 0, 60), bare + 40) << "white patches on the blue";

  // Into the sun: its disc in a blue sky, none in a grey one.
  camera.skyClouds = 0.0f;
  // Light that travels against the view direction puts the sun in the centre of the picture.
  scene.lighting.sunDirection = -forward;
  EXPECT_GT(Render(camera, scene).At(kWidth / 2, kHeight / 2).r, 250);
  // The sun stays where it is and only the sky turns grey. Plain 0.5 grey reads about 128, so a
  // value below 160 means no disc was added.
  camera.skyTop = camera.skyHorizon = glm::vec3(0.5f);
  EXPECT_LT(Render(camera, scene).At(kWidth / 2, kHeight / 2).r, 160);
}

TEST_F(RendererTest, CameraDrawsIntoARenderTargetAndItsViewport) {
  RenderTarget target;
  ASSERT_TRUE(target.Create(64, 64));
  CameraView minimap = BlackCamera();
  minimap.orthographic = true;
  // The size is half the height of the view: 64 pixels span 20 units, 3.2 pixels per unit. The box
  // at z = 5 is thus 16 pixels above the centre row 32.
  minimap.orthographicSize = 10.0f;
  minimap.position = {0, 50, 0};
  // Looking straight down with +Z of the world at the top of the map.
  minimap.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  // The camera holds a plain pointer, so the target has to stay alive until the drawing with this
  // camera is done.
  minimap.target = &target;
  SceneDraw scene;
  scene.items.push_back(Item(renderer->FindMesh("Box"), {0, 0, 5}, {1, 1, 0, 1}));
  renderer->BeginFrame(kWidth, kHeight);
  renderer->DrawScene(minimap, scene);
  const Bitmap map = target.Read();
  EXPECT_EQ(map.At(32, 32 - 16), glm::u8vec4(255, 255, 0, 255)) << "world +Z is up on the map";
  EXPECT_EQ(map.At(32, 32 + 16), glm::u8vec4(0, 0, 0, 255));

  // Half a screen: the right half stays as cleared.
  CameraView left = BlackCamera();
  left.clearColor = {0, 1, 0, 1};
  left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  // Sends drawing back to the screen after the minimap went to its own target; both happen within
  // one frame.
  renderer->BindScreen();
  CameraView full = BlackCamera();
  // The full-screen camera has to come first, since its clear would wipe out the left half. The
  // second camera's green clear must then stay inside its viewport.
  renderer->DrawScene(full, SceneDraw{});
  renderer->DrawScene(left, SceneDraw{});
  renderer->EndFrame();
  const Bitmap screen = renderer->ReadScreen();
  EXPECT_EQ(screen.At(10, 10), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(screen.At(kWidth - 10, 10), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(RendererTest, MultisamplingFallsBackToWhatTheDriverOffers) {
  // Asks for more samples than the driver is expected to offer. The number in use is read after
  // BeginFrame, by which time the request must have been brought down to a supported one.
  renderer->SetMsaaSamples(64);
  renderer->BeginFrame(kWidth, kHeight);
  EXPECT_GT(renderer->msaaSamples(), 0);
  EXPECT_LT(renderer->msaaSamples(), 64);
  CameraView camera = BlackCamera();
  SceneDraw scene;
  scene.items.push_back(Item(renderer->FindMesh("Box"), {0, 0, 4}, {1, 0, 0, 1}));
  renderer->DrawScene(camera, scene);
  renderer->EndFrame();
  // The centre pixel is wholly inside the box, so averaging its samples must give back the exact
  // color.
  EXPECT_EQ(renderer->ReadScreen().At(kWidth / 2, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
  renderer->SetMsaaSamples(0);
  renderer->BeginFrame(kWidth, kHeight);
  EXPECT_EQ(renderer->msaaSamples(), 0);
}

TEST_F(RendererTest, ScreenshotIsWrittenAsPng) {
  CameraView camera = BlackCamera();
  SceneDraw scene;
  scene.items.push_back(Item(renderer->FindMesh("Box"), {0, 0, 4}, {1, 0, 0, 1}));
  const Bitmap image = Render(camera, scene);
  // The process id keeps test runs that go on at the same time from writing to the same file.
  const std::string path = ::testing::TempDir() + "/render_test_shot_" + std::to_string(getpid()) + ".png";
  // Without a written file there is nothing to load, so the test stops here if saving fails.
  ASSERT_TRUE(image.SavePng(path));
  const Bitmap loaded = Bitmap::Load(path);
  ASSERT_EQ(loaded.width(), kWidth);
  EXPECT_EQ(loaded.At(kWidth / 2, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
  // A folder that does not exist must make saving return false instead of passing unnoticed.
  EXPECT_FALSE(image.SavePng("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace fc
