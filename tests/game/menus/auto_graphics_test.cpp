/*
 * Checks how an average frame rate becomes a graphics level and what a level changes. LevelFor is
 * tested alone at its bounds, while SetGraphics acts on a scene with one camera and one
 * post-process volume, and the results are read from these and from the application's settings.
 * The last test joins both steps: a measuring run stores its level, and a start in a new scene
 * finds it stored.
 */
#include "game/menus/auto_graphics.hpp"

#include "../core/game_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_process_volume.hpp"
#include "game/core/my_game_saver.hpp"

namespace game::test {
namespace {

TEST(AutoGraphicsLevel, TheAverageFrameRateChoosesTheLevel) {
  const struct {
    float fps;
    // The bounds 40 and 30 belong to the level above them: 40.0 gives 1, 39.9 gives 0 and 29.9
    // gives -1.
    int level;
  } cases[] = {{60.0f, 1}, {40.0f, 1}, {39.9f, 0}, {30.0f, 0}, {29.9f, -1}, {5.0f, -1}};
  for (const auto& c : cases) EXPECT_EQ(AutoGraphics::LevelFor(c.fps), c.level) << c.fps;
}

class SetGraphicsTest : public GameTest {
 protected:
  SetGraphicsTest() {
    fc::GameObject* go = engine.CreateObject("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<fc::Camera>();
    volume = engine.CreateObject("PostProcess")->AddComponent<fc::PostProcessVolume>();
    // None of the levels tested below sets 4 samples, so a value of 4 afterwards means that the
    // setting was left alone.
    engine.application().antiAliasing = 4;
    engine.application().shadows = true;
  }
  fc::Camera* camera = nullptr;
  fc::PostProcessVolume* volume = nullptr;
};

TEST_F(SetGraphicsTest, OnAndroidEachLevelSetsViewDistanceAntiAliasingShadowsAndPostProcessing) {
  engine.application().platform = fc::Platform::Android;
  const struct {
    int level;
    float view;
    int samples;
    bool shadows;
    bool post;
    float renderScale;
  } cases[] = {
      {1, 175, 2, true, true, 1.0f}, {0, 150, 2, false, true, 0.85f}, {-1, 125, 0, false, false, 0.7f}};
  // The order from high to low matters: level -1 switches the volume off and a higher level does
  // not switch it on again, so running -1 earlier would fail the cases after it.
  for (const auto& c : cases) {
    AutoGraphics::SetGraphics(c.level);
    EXPECT_FLOAT_EQ(engine.application().renderScale, c.renderScale) << c.level;
    EXPECT_FLOAT_EQ(camera->farClipPlane, c.view) << c.level;
    EXPECT_EQ(engine.application().antiAliasing, c.samples) << c.level;
    EXPECT_EQ(engine.application().shadows, c.shadows) << c.level;
    EXPECT_EQ(volume->enabled(), c.post) << c.level;
  }
  // Back up to high: the volume stays off until its scene is loaded again.
  AutoGraphics::SetGraphics(1);
  EXPECT_FALSE(volume->enabled());
}

TEST_F(SetGraphicsTest, ElsewhereOnlyTheViewDistanceAndTheRenderScaleChangeAndUnknownLevelsChangeNothing) {
  for (fc::Platform platform : {fc::Platform::Desktop, fc::Platform::IOS}) {
    engine.application().platform = platform;
    AutoGraphics::SetGraphics(-1);
    // The lowest level keeps 150 here, where Android goes down to 125.
    EXPECT_FLOAT_EQ(camera->farClipPlane, 150.0f);
    EXPECT_FLOAT_EQ(engine.application().renderScale, 0.7f);
    EXPECT_EQ(engine.application().antiAliasing, 4);
    EXPECT_TRUE(engine.application().shadows);
    EXPECT_TRUE(volume->enabled());
  }
  AutoGraphics::SetGraphics(2);
  AutoGraphics::SetGraphics(-2);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 150.0f);
  EXPECT_FLOAT_EQ(engine.application().renderScale, 0.7f);
}

TEST_F(SetGraphicsTest, TheDecisionIsTakenOnceAndStored) {
  AutoGraphics::StartAutoGraphics();
  EXPECT_EQ(engine.time().targetFrameRate, AutoGraphics::kMeasuringFrameRate);
  // Frames of 1/35 s: a mean of 35 frames a second gives the medium level.
  Seconds(3.1, 1.0 / 35.0);
  EXPECT_TRUE(MyGameSaver::autoGraphics());
  // CShadows holds the chosen level: 35 lies between the bounds 30 and 40, hence 0.
  EXPECT_EQ(MyGameSaver::CShadows(), 0);
  EXPECT_EQ(engine.time().targetFrameRate, AutoGraphics::kPlayingFrameRate);
  // A later start measures nothing and applies the stored level.
  engine.NewEmptyScene("Again");
  AutoGraphics::StartAutoGraphics();
  Frames(1);
  EXPECT_TRUE(engine.FindObjectsOfType<AutoGraphics>().empty());
}

}  // namespace
}  // namespace game::test
