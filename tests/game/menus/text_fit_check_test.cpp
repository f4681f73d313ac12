#include "game/menus/text_fit_check.hpp"

#include <string>

#include <gmock/gmock.h>

#include "../core/game_fixture.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/localization_text.hpp"

namespace game::test {
namespace {

class TextFitCheckTest : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(text.InitFonts())
        << "fonts-dejavu-core and fonts-wqy-microhei are installed by scripts/setup";
  }

  // A label of that size on a canvas, its text filled from the table by id when id >= 0.
  fc::Text* Label(const char* name, glm::vec2 size, int fontSize, int id, bool upper = false) {
    if (canvas == nullptr) {
      canvas = engine.CreateObject("Canvas");
      canvas->AddComponent<fc::RectTransform>();
      canvas->AddComponent<fc::Canvas>();
    }
    fc::GameObject* go = engine.CreateObject(name);
    go->transform().SetParent(&canvas->transform(), false);
    go->AddComponent<fc::RectTransform>()->sizeDelta = size;
    auto* label = go->AddComponent<fc::Text>();
    label->fontSize = fontSize;
    if (id >= 0) {
      auto* localized = go->AddComponent<LocalizationText>();
      localized->cId = id;
      localized->toUpper = upper;
    }
    return label;
  }

  fc::TextRenderer text;
  fc::GameObject* canvas = nullptr;
};

TEST_F(TextFitCheckTest, ATextTooLongForItsButtonIsReportedWithItsWidgetIdAndLanguage) {
  auto table = std::make_shared<GameLocalization>();
  table->clList.push_back({"Go", "Go", "Go", "Go", "Go", "Go"});
  table->clList.push_back({"Siren", "Сирена", "警笛", "Sirene", "Sirene", "Syrena"});
  table->clList.push_back({"Menu", "Продолжить игру", "菜单", "Menü", "Menu", "Menu"});
  table->clList.push_back({"Map", "", "地图", "Karte", "Mapa", "Mapa"});
  GameLocalization::MakeResident(table);
  Label("btnGo", {200, 60}, 40, 0);
  // Capitals are wider: "SIRENE" does not fit where "Sirene" would; "SIREN" and "警笛" do.
  fc::Text* siren = Label("btnSiren", {100, 60}, 30, 1, true);
  // Wrapped onto a second line that the box has no room for.
  Label("btnMenu", {220, 50}, 40, 2);
  Label("labelTyped", {400, 60}, 30, -1)->text = "Typed words";
  // Russian has no text for the map button, which would show its typed English there.
  Label("btnMap", {200, 60}, 30, 3)->text = "Map";
  Label("textTime", {200, 60}, 30, -1)->text = "0:00";
  // A caption filling its button: "Go" fits the box, but with no margin left it touches the edges.
  fc::Text* go = Label("btnTight", {text.Measure("Go", 40.0f, 0.0f).x + 4.0f, 60}, 40, 0);
  go->gameObject().AddComponent<fc::Button>();

  TextFitCheck check(text);
  check.CheckLoaded(engine, "Test");
  std::vector<std::string> found;
  for (const TextFitProblem& p : check.problems())
    found.push_back(p.where + " " + std::to_string(p.id) + " " + std::to_string(p.column));
  EXPECT_THAT(found, testing::UnorderedElementsAre("Test: Canvas/btnSiren 1 1", "Test: Canvas/btnSiren 1 3",
                                                   "Test: Canvas/btnSiren 1 4", "Test: Canvas/btnSiren 1 5",
                                                   "Test: Canvas/btnMenu 2 1",
                                                   "Test: Canvas/labelTyped -1 -1", "Test: Canvas/btnMap 3 1",
                                                   "Test: Canvas/btnTight 0 0", "Test: Canvas/btnTight 0 1",
                                                   "Test: Canvas/btnTight 0 2", "Test: Canvas/btnTight 0 3",
                                                   "Test: Canvas/btnTight 0 4", "Test: Canvas/btnTight 0 5"));
  EXPECT_EQ(check.layoutCount(), 29);

  // The same widget with room for the capitals passes.
  siren->gameObject().GetComponent<fc::RectTransform>()->sizeDelta = {200, 60};
  TextFitCheck again(text);
  again.CheckLoaded(engine, "Test");
  for (const TextFitProblem& p : again.problems())
    EXPECT_NE(p.where, "Test: Canvas/btnSiren") << p.Describe();
}

// The game's own screens in all six languages: every text a player sees comes from the table and fits
// the widget that shows it. `build/tools/check_texts/check_texts` prints the same list.
TEST_F(TextFitCheckTest, EveryTextOfTheGameFitsItsWidgetInEveryLanguage) {
  TextFitCheck check(text);
  check.CheckGame(engine);
  EXPECT_GT(check.layoutCount(), 0);
  for (const TextFitProblem& p : check.problems()) ADD_FAILURE() << p.Describe();
}

TEST_F(TextFitCheckTest, TheGameFontsHaveAGlyphForEveryCharacterOfEveryColumn) {
  ASSERT_GT(GameLocalization::Count(), 0);
  const fc::FontLibrary& fonts = text.fonts();
  const auto& table = *GameLocalization::cl;
  for (size_t id = 0; id < table.clList.size(); ++id) {
    const CLStruct& e = table.clList[id];
    int column = 0;
    for (const std::string* cell : {&e.lng1, &e.lng2, &e.lng3, &e.lng4, &e.lng5, &e.lng6}) {
      for (char32_t c : fc::DecodeUtf8(*cell))
        if (c != U'\n' && !fonts.Has(c))
          ADD_FAILURE() << "id " << id << " column " << column << ": no glyph for U+" << std::hex
                        << static_cast<unsigned>(c) << std::dec << " in \"" << *cell << "\"";
      ++column;
    }
  }
}

}  // namespace
}  // namespace game::test
