/*
 * Checks that a world is open only while its scene file is in the assets folder. The fixture makes
 * a temporary folder with the village's scene alone, starts the engine on it and builds a select
 * with two buttons. The script updates the locks in the engine's frames, so a frame has to run
 * after the folder changes and before the buttons are read.
 */
#include "game/menus/select_level_script.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/game_types.hpp"
#include "support/engine_fixture.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// An assets folder that has the village but not yet the city, as a build would before the city lands.
fc::EngineOptions VillageOnly() {
  const fs::path dir = fs::temp_directory_path() / ("firecrew_worlds_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "W0.json") << "{}\n";
  fc::EngineOptions options;
  options.assetsDir = dir.string();
  return options;
}

class SelectLevelTest : public fc::test::EngineTest {
 protected:
  // The folder is made before the engine, which takes its options at construction.
  SelectLevelTest() : EngineTest(VillageOnly()) {
    RegisterGameTypes();
    engine.NewEmptyScene("Menu");
    auto* select = engine.CreateObject("WorldSelect")->AddComponent<SelectLevelScript>();
    village = engine.CreateObject("btnVillage")->AddComponent<fc::Button>();
    city = engine.CreateObject("btnCity")->AddComponent<fc::Button>();
    for (fc::Button* button : {village, city}) {
      fc::GameObject* lock = engine.CreateObject("Lock");
      lock->transform().SetParent(&button->transform());
      // Hidden at first, so a visible lock was switched on by the script.
      lock->SetActive(false);
    }
    select->btnVillage = village;
    select->btnCity = city;
    engine.RunFrame(1.0 / 60.0);
  }
  ~SelectLevelTest() override { fs::remove_all(engine.options().assetsDir); }

  // True only if both signs agree; a button with just one of them counts as not locked, which is
  // why the tests also check interactable.
  static bool Locked(fc::Button* button) {
    return !button->interactable && button->transform().Find("Lock")->gameObject().activeSelf();
  }

  fc::Button* village = nullptr;
  fc::Button* city = nullptr;
};

TEST_F(SelectLevelTest, AWorldThatIsNotThereIsLockedAndLoadsNothing) {
  EXPECT_FALSE(Locked(village));
  EXPECT_TRUE(village->interactable);
  EXPECT_TRUE(Locked(city));

  city->Click();
  // Asks for the city past its button: the refusal does not depend on the button being disabled.
  EXPECT_FALSE(SelectLevelScript::SelectWorld(SelectLevelScript::kCity));
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(MyLevelLoader::loadingOverlay(), nullptr);
  EXPECT_EQ(engine.activeScene().name(), "Menu");
}

TEST_F(SelectLevelTest, TheCityOpensWhenItsSceneArrivesWhileTheSelectIsShown) {
  ASSERT_TRUE(Locked(city));
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // frame runs.
  std::ofstream(fs::path(engine.options().assetsDir) / "scenes" / "WorldCity.json") << "{}\n";
  engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(Locked(city));
  EXPECT_TRUE(city->interactable);
  EXPECT_FALSE(Locked(village));
}

}  // namespace
}  // namespace game::test
