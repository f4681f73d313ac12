/*
 * Loads the real asset folders through the engine and fails if the engine counted a new error on
 * the way. The fixture notes the error count before a test starts, and each test ends by
 * comparing. After building objects or loading a scene, frames are run so that errors raised by
 * running components count too. The file lists come from the folders, so a new file there is
 * covered without a change here.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_driver.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/scene/resources.hpp"
#include "game/core/game_fixture.hpp"
#include "game/menus/game_localization.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The names of the .json files of one assets folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(FIRECREW_ASSETS_DIR) / folder))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting makes runs and their messages repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// Every data file a person edits by hand loads without one error: a typo in any of them fails here,
// and the engine's own message names the file and the place.
class AssetsTest : public GameTest {
 protected:
  AssetsTest() : errorsBefore(fc::ErrorCount()) { firecrew::DemoDriver::Register(); }
  size_t NewErrors() const { return fc::ErrorCount() - errorsBefore; }
  size_t errorsBefore;
};

TEST_F(AssetsTest, EveryTemplateAndResourceBuilds) {
  for (const char* folder : {"templates", "resources"}) {
    const auto names = NamesIn(folder);
    // An empty list would pass the loop below without testing a thing.
    ASSERT_FALSE(names.empty()) << folder;
    for (const std::string& name : names) {
      fc::Asset<fc::Template> t = engine.resources().GetTemplate(name);
      ASSERT_TRUE(t) << folder << "/" << name << ": " << engine.resources().lastError().ToString();
      EXPECT_NE(engine.Instantiate(t), nullptr) << folder << "/" << name;
    }
  }
  Frames(2);
  // Catches errors that were logged without failing a build, and those that came up in the frames.
  EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(AssetsTest, EverySceneLoadsAndRuns) {
  const auto names = NamesIn("scenes");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string error;
    // One engine loads the scenes in turn, so leaving a scene for the next is exercised as well.
    ASSERT_TRUE(engine.LoadSceneNow(name, &error)) << error;
    Frames(3);
  }
  EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(AssetsTest, EveryTableReads) {
  const std::string assets = FIRECREW_ASSETS_DIR;
  for (const std::string& name : NamesIn("animations"))
    EXPECT_NE(fc::AnimatorController::Load(assets, name), nullptr) << "animations/" << name;
  fc::KeyBindings bindings;
  std::string error;
  EXPECT_TRUE(bindings.Load(assets + "/input/bindings.json", error)) << error;
  for (const std::string& name : NamesIn("localization")) {
    auto table = GameLocalization::LoadFile(assets + "/localization/" + name + ".json");
    ASSERT_NE(table, nullptr) << name;
  }
  EXPECT_EQ(NewErrors(), 0u);
}

}  // namespace
}  // namespace game::test
