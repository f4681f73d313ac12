/*
 * Checks how LeftHandedLayout mirrors HUD controls from one side of the screen to the other. The
 * first two tests build bare RectTransforms in code, list them in the layout's controls and call
 * Mirror() by hand; the last stores the left-handed setting and instantiates the HUD template, so
 * that the mirroring happens during the build. A mirror changes horizontal values and leaves
 * vertical ones alone, and a second call undoes the first.
 */
#include <gtest/gtest.h>

#include "engine/scene/resources.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_fixture.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/left_handed_layout.hpp"

namespace game::test {
namespace {

class LeftHandedLayoutTest : public GameTest {
 protected:
  fc::RectTransform* Control(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 position) {
    auto* rect = engine.CreateObject(name)->AddComponent<fc::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->SetAnchoredPosition(position);
    return rect;
  }
};

// Each control lands where the mirror of its place is, whatever its anchors and pivot; a second mirror
// puts it back exactly.
TEST_F(LeftHandedLayoutTest, EveryControlGoesToTheOtherSideAndBack) {
  // The left half of a case is what goes in, the mirrored half what must come out.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position;
    glm::vec2 mirroredMin, mirroredMax, mirroredPivot, mirroredPosition;
  };
  // The expected values follow from reflecting x in a parent of width 1: the new minimum anchor is
  // 1 minus the old maximum, and the other way round. The stretched case spans 0 to 0.33, so it
  // becomes 1 - 0.33 = 0.67 to 1 - 0 = 1. A pivot of 0.2 becomes 0.8, and the position 12 changes
  // its sign to -12.
  const Case cases[] = {
      {"bottom left corner",
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {150, 150},
       {1, 0},
       {1, 0},
       {0.5f, 0.5f},
       {-150, 150}},
      {"bottom right corner",
       {1, 0},
       {1, 0},
       {0.5f, 0.5f},
       {-230, 230},
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {230, 230}},
      {"pivot off centre", {0, 0}, {0, 0}, {0.2f, 0.5f}, {40, 10}, {1, 0}, {1, 0}, {0.8f, 0.5f}, {-40, 10}},
      {"stretched over the left third",
       {0, 0},
       {0.33f, 1},
       {0.5f, 0.5f},
       {12, 0},
       {0.67f, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-12, 0}},
  };
  auto* layout = engine.CreateObject("HUD")->AddComponent<LeftHandedLayout>();
  std::vector<fc::RectTransform*> rects;
  for (const Case& c : cases) {
    rects.push_back(Control(c.what, c.anchorMin, c.anchorMax, c.pivot, c.position));
    layout->controls.push_back(&rects.back()->gameObject());
  }
  layout->Mirror();
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const fc::RectTransform& r = *rects[k];
    // Anchors and pivots get a tolerance because 1 - x rounds in float; a position is only
    // negated, which is exact.
    EXPECT_NEAR(r.anchorMin.x, c.mirroredMin.x, 1e-6f) << c.what;
    EXPECT_NEAR(r.anchorMax.x, c.mirroredMax.x, 1e-6f) << c.what;
    EXPECT_EQ(r.anchorMin.y, c.mirroredMin.y) << c.what;
    EXPECT_NEAR(r.pivot.x, c.mirroredPivot.x, 1e-6f) << c.what;
    EXPECT_EQ(r.anchoredPosition2D(), c.mirroredPosition) << c.what;
  }
  layout->Mirror();
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_NEAR(rects[k]->anchorMin.x, cases[k].anchorMin.x, 1e-6f) << cases[k].what;
    EXPECT_EQ(rects[k]->anchoredPosition2D(), cases[k].position) << cases[k].what;
  }
}

// The steering pair keeps its order: the left button is still left of the right one.
TEST_F(LeftHandedLayoutTest, APairKeepsItsOrderAcrossTheScreen) {
  // Mirrored on their own, the buttons at 150 and 390 would land at -150 and -390, with the left
  // one now on the right. Being named in keepOrderA and keepOrderB makes them trade places, so
  // left ends at -390 and right at -150.
  auto* layout = engine.CreateObject("HUD")->AddComponent<LeftHandedLayout>();
  fc::RectTransform* left = Control("leftButton", {0, 0}, {0, 0}, {0.5f, 0.5f}, {150, 150});
  fc::RectTransform* right = Control("rightButton", {0, 0}, {0, 0}, {0.5f, 0.5f}, {390, 150});
  layout->controls = {&left->gameObject(), &right->gameObject()};
  layout->keepOrderA = {&left->gameObject()};
  layout->keepOrderB = {&right->gameObject()};
  layout->Mirror();
  EXPECT_EQ(left->anchorMin.x, 1.0f);
  EXPECT_EQ(left->anchoredPosition2D(), glm::vec2(-390, 150));
  EXPECT_EQ(right->anchoredPosition2D(), glm::vec2(-150, 150));
}

// With the setting off the HUD is built as the data says; on, mirrored at once, before any frame.
TEST_F(LeftHandedLayoutTest, TheSettingMirrorsTheHudWhenItIsBuilt) {
  for (int on : {0, 1}) {
    // The setting has to be stored before the template is instantiated, since no frame runs and
    // nothing calls Mirror() between the build and the checks.
    MyGameSaver::SetCLeftHanded(on);
    fc::GameObject* hud = engine.Instantiate(engine.resources().GetTemplate("HUD"));
    ASSERT_NE(hud, nullptr);
    auto* gas = hud->transform()
                    .Find("panelMain/DriveButtonsPanel/gasButton")
                    ->gameObject()
                    .GetComponent<fc::RectTransform>();
    EXPECT_EQ(gas->anchorMin.x, on ? 0.0f : 1.0f) << on;
    EXPECT_EQ(gas->anchoredPosition.x, on ? 160.0f : -160.0f) << on;
    // The second round needs a scene without the first HUD in it.
    engine.Destroy(hud);
    engine.NewEmptyScene("Test");
  }
}

}  // namespace
}  // namespace game::test
