/*
 * Checks the path from LoadLevel through the fading overlay to the loaded scene, and the start
 * scene that takes this path to the menu. Time is advanced in steps chosen around the end of the
 * fade, and the scene name, the overlay and the event log are compared before and after it.
 */
#include "game/core/my_level_loader.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/core/start_scene_script.hpp"
#include "game/services/ads_manager.hpp"
#include "game_fixture.hpp"

namespace game::test {
namespace {

class MyLevelLoaderTest : public GameTest {
 protected:
  std::string Scene() { return engine.activeScene().name(); }
  // Counts the logged loads of one scene, which reveals a second load that the scene name alone
  // would not.
  int Loads(const std::string& scene) {
    int n = 0;
    for (const auto& e : engine.events().events()) n += e.kind == "load" && e.name == scene;
    return n;
  }
};

TEST_F(MyLevelLoaderTest, TheSceneLoadsOnceTheOverlayHasFadedIn) {
  MyLevelLoader::LoadLevel("MainMenuScene");
  fc::GameObject* overlay = MyLevelLoader::loadingOverlay();
  ASSERT_NE(overlay, nullptr);
  fc::GameObject& panel = overlay->transform().GetChild(1)->gameObject();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.GetComponent<fc::CanvasGroup>()->alpha, 0.0f);
  // The fade ends between 0.2 and 0.3 seconds: here the old scene is still active, one step later
  // the new one is.
  Seconds(0.2);
  EXPECT_EQ(Scene(), "Test");
  EXPECT_GT(panel.GetComponent<fc::CanvasGroup>()->alpha, 0.5f);
  Seconds(0.1);
  EXPECT_EQ(Scene(), "MainMenuScene");
  EXPECT_EQ(Loads("MainMenuScene"), 1);
  // The overlay went with the scene it covered.
  EXPECT_EQ(MyLevelLoader::loadingOverlay(), nullptr);
}

TEST_F(MyLevelLoaderTest, ALoadAskedForWhilePausedCompletes) {
  engine.time().SetTimeScale(0.0001f);
  MyLevelLoader::LoadLevel("MainMenuScene");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  // LoadLevel has put the scale back to 1, so it is slowed again: 0.3 real seconds are now 0.00003
  // scaled ones, and the fade must not depend on those.
  engine.time().SetTimeScale(0.0001f);
  Seconds(0.3);
  EXPECT_EQ(Scene(), "MainMenuScene");
}

TEST_F(MyLevelLoaderTest, DelayedCallsOfTheOldSceneNeverRun) {
  int calls = 0;
  // Due at 0.1 seconds, while the old scene is still active under the overlay, so the call must be
  // dropped when the load is requested, not when the scene changes.
  fc::Tween::DelayedCall(0.1f, [&] { ++calls; });
  fc::Tween::DelayedCall(1.0f, [&] { ++calls; }).SetIgnoreTimeScale();
  MyLevelLoader::LoadLevel("MainMenuScene");
  Seconds(2.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Scene(), "MainMenuScene");
}

class StartSceneTest : public MyLevelLoaderTest {
 protected:
  StartSceneTest() { AdsManager::Shutdown(); }
  ~StartSceneTest() override { AdsManager::Shutdown(); }
};

TEST_F(StartSceneTest, StartsTheAdsOnAndroidOnlyAndMovesOnToTheMenu) {
  struct Case {
    fc::Platform platform;
    bool ads;
  };
  for (Case c : {Case{fc::Platform::Android, true}, Case{fc::Platform::IOS, false},
                 Case{fc::Platform::Desktop, false}}) {
    // The init flag is static; without this the Android round would leave it true for the next
    // ones.
    AdsManager::Shutdown();
    engine.application().platform = c.platform;
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(1);
    EXPECT_EQ(AdsManager::init, c.ads) << fc::Application::PlatformName(c.platform);
    EXPECT_NE(MyLevelLoader::loadingOverlay(), nullptr);
    Seconds(0.3);
    EXPECT_EQ(Scene(), "MainMenuScene");
  }
}

}  // namespace
}  // namespace game::test
