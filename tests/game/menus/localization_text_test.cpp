/*
 * Checks the widgets that show table texts, and the garage's play button. LocalizationText and
 * LoadingTips fill their label when their object is enabled, so the objects are built inactive,
 * set up and then switched on, and a change shows only after switching off and on again. The
 * garage is built in the same order, and its tests look at the vehicle and the flight flag that
 * Play leaves behind.
 */
#include "game/menus/localization_text.hpp"

#include <set>

#include "../core/game_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/garage_scene.hpp"
#include "game/menus/loading_tips.hpp"

namespace game::test {
namespace {

class LocalizedWidgetTest : public GameTest {
 protected:
  LocalizedWidgetTest() {
    auto table = std::make_shared<GameLocalization>();
    // The place in the list is the id. Columns 3 and 4 are left empty here to test a known id
    // without text.
    table->clList.push_back({"fire^crew", "пожар^ёжик", "消防^队", "", "", "źródło^łódź"});
    table->clList.push_back({"Tip one", "", "", "", "", ""});
    table->clList.push_back({"Tip two", "", "", "", "", ""});
    GameLocalization::MakeResident(table);
  }
  // A label with its localization set up before it is first enabled, as data would.
  fc::Text* MakeLabel(int id, bool upper, const std::string& designed) {
    fc::GameObject* go = engine.CreateObject("label");
    go->SetActive(false);
    auto* text = go->AddComponent<fc::Text>();
    text->text = designed;
    auto* l = go->AddComponent<LocalizationText>();
    l->cId = id;
    l->toUpper = upper;
    go->SetActive(true);
    return text;
  }
};

TEST_F(LocalizedWidgetTest, CapitalsOnTwoLinesInEveryScript) {
  struct Case {
    int column;
    const char* shown;
  };
  // The caret becomes a line break in each case; Chinese has no capitals and keeps its characters.
  for (Case c :
       {Case{0, "FIRE\nCREW"}, Case{1, "ПОЖАР\nЁЖИК"}, Case{2, "消防\n队"}, Case{5, "ŹRÓDŁO\nŁÓDŹ"}}) {
    GameLocalization::cgl = c.column;
    EXPECT_EQ(MakeLabel(0, true, "designed")->text, c.shown) << c.column;
  }
  GameLocalization::cgl = 0;
  EXPECT_EQ(MakeLabel(0, false, "designed")->text, "fire\ncrew");
}

TEST_F(LocalizedWidgetTest, AnIdWithoutTextKeepsTheDesignedText) {
  GameLocalization::cgl = 0;
  // The table ends at id 2, so 3 and -1 are unknown. The designed text stays untouched, not even
  // put in capitals when toUpper is set.
  EXPECT_EQ(MakeLabel(3, false, "Designed")->text, "Designed");
  EXPECT_EQ(MakeLabel(-1, true, "Designed")->text, "Designed");
  GameLocalization::cgl = 3;
  EXPECT_EQ(MakeLabel(0, false, "Designed")->text, "Designed");
}

TEST_F(LocalizedWidgetTest, ALanguageChangeShowsOnTheNextEnable) {
  GameLocalization::cgl = 0;
  fc::Text* text = MakeLabel(0, false, "");
  MyGameSaver::SetCLanguage(5);
  // Changing the language does not reach a label that is already shown.
  EXPECT_EQ(text->text, "fire\ncrew");
  text->gameObject().SetActive(false);
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "źródło\nłódź");
}

TEST_F(LocalizedWidgetTest, UpperCasingLeavesOtherCharactersAlone) {
  EXPECT_EQ(LocalizationText::ToUpper("straße 12!"), "STRAßE 12!");
  EXPECT_EQ(LocalizationText::ToUpper("ação ćęńśż"), "AÇÃO ĆĘŃŚŻ");
  EXPECT_EQ(LocalizationText::ToUpper("ґанок їжак"), "ҐАНОК ЇЖАК");
  // A byte 0xff occurs in no valid UTF-8 text and passes through unchanged. The literals are split
  // because a hex escape would otherwise take the following b or B as another digit.
  EXPECT_EQ(LocalizationText::ToUpper(std::string("a\xff") + "b"),
            "A\xff"
            "B");
}

TEST_F(LocalizedWidgetTest, LoadingTipsPickFromTheirList) {
  GameLocalization::cgl = 0;
  fc::GameObject* go = engine.CreateObject("tips");
  go->SetActive(false);
  auto* label = go->AddComponent<fc::Text>();
  label->text = "designed";
  auto* tips = go->AddComponent<LoadingTips>();
  tips->labelTips = label;
  go->SetActive(true);
  // With an empty list the label keeps its designed text.
  EXPECT_EQ(label->text, "designed");

  tips->tipsIdList = {1, 2};
  std::set<std::string> seen;
  // If both tips are equally likely, 40 picks miss one of them with a chance of 1 in 2^39.
  for (int i = 0; i < 40; ++i) {
    go->SetActive(false);
    go->SetActive(true);
    seen.insert(label->text);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Tip one", "Tip two"}));
}

class GaragePlayTest : public GameTest {
 protected:
  // btnPlay has to be set before the garage is enabled, and the frame lets the garage start before
  // a test clicks.
  GarageScene* MakeGarage() {
    fc::GameObject* go = engine.CreateObject("MainMenu");
    go->SetActive(false);
    fc::GameObject* button = engine.CreateObject("btnPlay");
    button->AddComponent<fc::Image>();
    auto* garage = go->AddComponent<GarageScene>();
    garage->btnPlay = button->AddComponent<fc::Button>();
    go->SetActive(true);
    Frames(1);
    return garage;
  }
};

TEST_F(GaragePlayTest, PlayStoresTheVehicleAndFliesForVehicleFive) {
  struct Case {
    int car;
    bool helicopter;
  };
  for (Case c : {Case{5, true}, Case{2, false}, Case{0, false}}) {
    engine.NewEmptyScene("MainMenuScene");
    // Starts at the opposite of the expected value, so a Play that leaves the flag alone fails.
    MyGameManager::helicopter = !c.helicopter;
    MyGameSaver::SetPlayerCCar(c.car);
    GarageScene* garage = MakeGarage();
    // Overwrites the saved vehicle once the garage is open, so reading c.car afterwards proves
    // that Play stored the garage's own choice.
    MyGameSaver::SetPlayerCCar(-1);
    garage->btnPlay->Click();
    EXPECT_EQ(MyGameSaver::PlayerCCar(), c.car);
    EXPECT_EQ(MyGameManager::helicopter, c.helicopter);
    EXPECT_NE(MyLevelLoader::loadingOverlay(), nullptr);
  }
}

}  // namespace
}  // namespace game::test
