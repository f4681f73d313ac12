#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_fixture.hpp"
#include "game/hud/control_layout.hpp"
#include "game/hud/left_handed_layout.hpp"
#include "game/hud/my_ui_helper.hpp"

namespace game::test {
namespace {

using Place = ControlLayout::Place;

// What the saved text can hold after a crash, a downgrade or a hand edit: a bad entry is left out and
// named, values out of range are cut back, and the good entries beside it still count.
TEST(ControlLayoutRead, KeepsWhatIsSoundAndNamesTheRest) {
  struct Case {
    const char* what;
    const char* text;
    std::map<std::string, Place> places;
    size_t problems;
  };
  const Case cases[] = {
      {"two controls",
       R"({"gasButton":[-300,120,1.2],"ctrlAim":[10,0,1]})",
       {{"gasButton", {{-300, 120}, 1.2f}}, {"ctrlAim", {{10, 0}, 1.0f}}},
       0},
      {"not JSON", "{gasButton", {}, 1},
      {"not an object", "[1,2,3]", {}, 1},
      {"two numbers, a text and a good one",
       R"({"a":[1,2],"b":[1,"2",1],"c":[5,6,1]})",
       {{"c", {{5, 6}, 1.0f}}},
       2},
      {"scale and offset past their limits",
       R"({"a":[99999,-99999,7],"b":[0,0,0.01]})",
       {{"a", {{1920, -1080}, 1.6f}}, {"b", {{0, 0}, 0.6f}}},
       0},
      {"a number too big for a float", R"({"a":[1e300,0,1]})", {{"a", {{1920, 0}, 1.0f}}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(ControlLayout::Read(c.text, &problems), c.places) << c.what;
    EXPECT_EQ(problems.size(), c.problems) << c.what;
  }
  const std::map<std::string, Place> places = {{"gasButton", {{-32.5f, 8}, 1.3f}}};
  EXPECT_EQ(ControlLayout::Read(ControlLayout::Write(places), nullptr), places);
}

class ControlLayoutTest : public GameTest {
 protected:
  ControlLayoutTest() {
    hud = engine.CreateObject("HUD");
    auto* screen = hud->AddComponent<fc::RectTransform>();
    screen->anchorMin = {0, 0};
    screen->anchorMax = {1, 1};
    screen->sizeDelta = {0, 0};
    mirror = hud->AddComponent<LeftHandedLayout>();
    gas = engine.CreateObject("gasButton");
    gas->transform().SetParent(&hud->transform());
    gasRect = gas->AddComponent<fc::RectTransform>();
    gasRect->anchorMin = gasRect->anchorMax = {1, 0};
    gasRect->sizeDelta = {180, 270};
    gasRect->SetAnchoredPosition({-160, 170});
    mirror->controls = {gas};
    layout = hud->AddComponent<ControlLayout>();
  }

  fc::GameObject* hud = nullptr;
  fc::GameObject* gas = nullptr;
  fc::RectTransform* gasRect = nullptr;
  LeftHandedLayout* mirror = nullptr;
  ControlLayout* layout = nullptr;
};

// A control moved and scaled is kept under its own key, and a HUD built afterwards puts it there;
// steps of the size meet again exactly, and reset takes the key away.
TEST_F(ControlLayoutTest, AMovedAndScaledControlIsSavedAndBuiltAgain) {
  layout->Move(*gas, {-300, 100});
  layout->Resize(*gas, +0.1f);
  layout->Resize(*gas, +0.1f);
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(-460, 270));
  EXPECT_FLOAT_EQ(gas->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(MyUIHelper::RestScale(*gas), 1.2f);
  layout->Save();
  EXPECT_EQ(ControlLayout::Read(engine.prefs().GetString(ControlLayout::kPreferenceKey), nullptr),
            (std::map<std::string, Place>{{"gasButton", {{-300, 100}, 1.2f}}}));

  gasRect->SetAnchoredPosition({-160, 170});
  gas->transform().SetLocalScale(glm::vec3(1.0f));
  hud->AddComponent<ControlLayout>();  // as a new HUD reads the store
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(-460, 270));
  EXPECT_FLOAT_EQ(gas->transform().localScale().x, 1.2f);

  layout->Resize(*gas, -0.1f);
  layout->Resize(*gas, -0.1f);
  layout->Move(*gas, {300, -100});
  layout->Save();
  EXPECT_FALSE(engine.prefs().HasKey(ControlLayout::kPreferenceKey));
  layout->Move(*gas, {40, 0});
  layout->Reset();
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(-160, 170));
  EXPECT_FALSE(engine.prefs().HasKey(ControlLayout::kPreferenceKey));
}

// Left-handed, a drag to the right is saved as one to the left of the right-handed layout, so switching
// the mirror off puts the control where the player's arrangement says.
TEST_F(ControlLayoutTest, TheMirrorMirrorsTheArrangement) {
  mirror->Mirror();
  ASSERT_EQ(gasRect->anchoredPosition2D(), glm::vec2(160, 170));
  layout->Move(*gas, {50, 0});
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(210, 170));
  EXPECT_EQ(layout->PlaceOf(*gas).offset, glm::vec2(-50, 0));
  mirror->Mirror();
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(-210, 170));
}

// However far a finger drags, the control's centre stays on the screen, so it can be dragged back.
TEST_F(ControlLayoutTest, AControlCannotBeDraggedOffTheScreen) {
  layout->Move(*gas, {5000, -5000});
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(0, 0));
  layout->Resize(*gas, 10.0f);
  EXPECT_FLOAT_EQ(gas->transform().localScale().x, ControlLayout::kMaxScale);
}

// A damaged saved text leaves every control where the game puts it, says what it expected, and a
// HUD is still built.
TEST_F(ControlLayoutTest, ADamagedSavedTextIsNamedAndLeftAlone) {
  ASSERT_TRUE(engine.prefs().SetString(ControlLayout::kPreferenceKey, R"({"gasButton":"far left"})"));
  const size_t errors = fc::ErrorCount();
  hud->AddComponent<ControlLayout>();
  EXPECT_EQ(fc::ErrorCount(), errors + 1);
  EXPECT_EQ(gasRect->anchoredPosition2D(), glm::vec2(-160, 170));
}

// A shown panel settles to the size the player gave it, not to the game's.
TEST_F(ControlLayoutTest, AShownControlSettlesToItsOwnSize) {
  layout->Resize(*gas, +0.3f);
  gas->SetActive(false);
  MyUIHelper::ShowPanel(gas);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(gas->transform().localScale().x, 1.3f);
}

}  // namespace
}  // namespace game::test
