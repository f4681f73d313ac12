/*
 * Checks where widgets end up on screen and how layout components write to their children. The
 * tests set anchors, pivots, sizes, turns and scales, then compare the result of
 * UiLayout::ScreenRect, which counts from the top left with y down, while anchored positions count
 * y upwards. Rows and sliders are checked both through rectangles asked for at once and through
 * fields brought up to date by running a frame. The screen size belongs to UiLayout and not to a
 * widget; the fixture sets it to 1920 x 1080 before and after a test, so the numbers below rest on
 * that size.
 */
#include <vector>

#include "engine/scene/resources.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace fc::test {
namespace {

using LayoutTest = UiTest;

// The fields before `expected` are inputs for a RectTransform directly under the canvas.
// `position` runs from the anchor to the pivot with y up; `expected` is left, top, width and
// height with y down.
struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  UiScreenRect expected;
};

// In the corner case the pivot lands 20 in from the right and 20 up from the bottom, at (1900,
// 1060) on screen; taking off the size of 300 x 200 gives (1600, 860). In the stretched case
// sizeDelta is added to the anchored span, so the width is 1920 - 40 = 1880.
TEST_F(LayoutTest, RectTransformsPlaceWidgetsInTheirParent) {
  const std::vector<RectCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490, 200, 100}},
      {"bottom right corner, pivot at its corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {300, 200},
       {-20, 20},
       {1600, 860, 300, 200}},
      {"top strip stretched with margins",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {-40, 80},
       {0, -10},
       {20, 10, 1880, 80}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
  };
  // One widget serves all the cases. This works because the loop sets all five inputs each time,
  // so nothing is left over from the case before.
  GameObject* go = engine.CreateObject("W");
  go->transform().SetParent(&canvas->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    UiScreenRect r = UiLayout::ScreenRect(*rt);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

// A turn about x or y shrinks the side across the axis by the cosine: 400 * cos 60 = 200 wide, or
// 200 * cos 60 = 100 high. A turn about z leaves the rectangle at 400 x 200, even at 90 degrees,
// where a bounding box would swap the sides.
TEST_F(LayoutTest, AWidgetTurnedAboutAnUprightAxisShowsForeshortenedAndATurnInThePlaneDoesNot) {
  GameObject* card = engine.CreateObject("Card");
  card->transform().SetParent(&canvas->transform(), false);
  auto* rt = card->AddComponent<RectTransform>();
  rt->sizeDelta = {400, 200};
  struct Case {
    glm::vec3 euler;
    float width, height;
  };
  const Case cases[] = {
      {{0, 60, 0}, 200, 200}, {{0, 90, 0}, 0, 200}, {{60, 0, 0}, 400, 100}, {{0, 0, 90}, 400, 200}};
  for (const Case& c : cases) {
    card->transform().SetLocalEulerAngles(c.euler);
    const UiScreenRect r = UiLayout::ScreenRect(*rt);
    EXPECT_NEAR(r.width, c.width, 0.01f) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    EXPECT_NEAR(r.height, c.height, 0.01f);
    // The centre is checked and not the left edge, because it must hold even when the width has
    // shrunk to 0.
    EXPECT_NEAR(r.x + r.width / 2, 960, 0.01f) << "it turns about its centre";
  }
}

// The centred 800 x 400 panel has its top left at (560, 340). The child hangs from that corner, 10
// in and 10 down, which gives (570, 350).
TEST_F(LayoutTest, NestingScaleAndScreenShape) {
  GameObject* panel = engine.CreateObject("Panel");
  panel->transform().SetParent(&canvas->transform(), false);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->sizeDelta = {800, 400};
  GameObject* child = engine.CreateObject("Child");
  child->transform().SetParent(&panel->transform(), false);
  auto* crt = child->AddComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->sizeDelta = {100, 50};
  crt->SetAnchoredPosition({10, -10});
  UiScreenRect r = UiLayout::ScreenRect(*crt);
  EXPECT_FLOAT_EQ(r.x, 570);
  EXPECT_FLOAT_EQ(r.y, 350);

  // A panel shown at 1.1 grows about its pivot, and its children with it.
  panel->transform().SetLocalScale({2, 2, 1});
  // At scale 2 the panel covers 1600 x 800 about the same centre, so its corner moves to (160,
  // 140). The child's offset of 10 doubles to 20 and its width of 100 to 200.
  r = UiLayout::ScreenRect(*crt);
  EXPECT_FLOAT_EQ(r.x, 160 + 20);
  EXPECT_FLOAT_EQ(r.y, 140 + 20);
  EXPECT_FLOAT_EQ(r.width, 200);
  // The scale must go back to 1 before the panel is stretched below; doubled, its right edge would
  // lie beyond the canvas edge.
  panel->transform().SetLocalScale({1, 1, 1});

  // A wider phone: the canvas keeps a blend of the reference width and height, and widgets anchored at
  // the right edge follow it.
  UiLayout::SetScreenSize({2340, 1080});
  // Matching the height alone would give 2340 x 1080 units and matching the width alone 1920 x
  // 886. A blend lies between the two, hence wider than 1920 and lower than 1080 with the aspect
  // ratio kept.
  UiScreenRect screen = UiLayout::CanvasRect(*canvas->GetComponent<Canvas>());
  EXPECT_GT(screen.width, 1920.0f);
  EXPECT_LT(screen.height, 1080.0f);
  EXPECT_NEAR(screen.width / screen.height, 2340.0f / 1080.0f, 1e-4);
  // With the panel stretched over the whole canvas, a child pinned by its top right corner must
  // end exactly at the canvas width.
  crt->anchorMin = crt->anchorMax = {1, 1};
  crt->pivot = {1, 1};
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 1};
  prt->sizeDelta = {0, 0};
  crt->SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(UiLayout::ScreenRect(*crt).max().x, screen.width);
  // Device pixels convert to the same units the rectangles use.
  EXPECT_NEAR(UiLayout::ScreenToReference({2340, 1080}).x, screen.width, 1e-3);
}

// The children are created at (0, 0), so the positions checked come from the group and not from
// their own placing.
TEST_F(LayoutTest, HorizontalLayoutGroupPlacesActiveChildrenBySiblingOrder) {
  GameObject* row = Widget("Row", {960, 540}, {1000, 200}, nullptr, false);
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  // The first component is the space on the left and the third the space at the top, as the checks
  // for 20 and 30 show.
  group->padding = {20, 0, 30, 0};
  std::vector<GameObject*> stars;
  for (const char* name : {"A", "B", "C"}) {
    GameObject* s = Widget(name, {0, 0}, {100, 50}, row);
    stars.push_back(s);
  }
  // Measures from the row's left edge, 960 - 1000 / 2 = 460. Children are 100 wide and 10 apart,
  // so they start at 20, 20 + 110 = 130 and 130 + 110 = 240.
  auto left = [&](GameObject* go) { return UiLayout::ScreenRect(*go).x - 460.0f; };
  EXPECT_FLOAT_EQ(left(stars[0]), 20);
  EXPECT_FLOAT_EQ(left(stars[1]), 130);
  EXPECT_FLOAT_EQ(left(stars[2]), 240);
  EXPECT_FLOAT_EQ(UiLayout::ScreenRect(*stars[0]).y, 440 + 30);

  // An inactive child takes no place; the next one moves up.
  stars[1]->SetActive(false);
  EXPECT_FLOAT_EQ(left(stars[2]), 130);
  stars[1]->SetActive(true);
  // Reordering siblings reorders the row.
  stars[2]->transform().SetAsFirstSibling();
  EXPECT_FLOAT_EQ(left(stars[2]), 20);
  EXPECT_FLOAT_EQ(left(stars[0]), 130);

  // Centred alignment puts the row in the middle of the padded box, vertically too.
  group->childAlignment = Alignment::MiddleCenter;
  group->padding = glm::vec4(0);
  // Three children and two gaps take 3 * 100 + 2 * 10 = 320 of the 1000, leaving 340 on the left.
  // Vertically (200 - 50) / 2 = 75 stays above them.
  EXPECT_FLOAT_EQ(left(stars[2]), (1000 - 320) / 2.0f);
  EXPECT_FLOAT_EQ(UiLayout::ScreenRect(*stars[2]).y, 440 + 75);
  // Taps find the children where the layout put them.
  int clicks = 0;
  stars[0]->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Clicking by widget and tapping by position must both find the moved child, which makes two
  // clicks.
  EXPECT_TRUE(events->ClickWidget(*stars[0]));
  EXPECT_TRUE(events->Tap(UiLayout::ScreenRect(*stars[0]).center()));
  EXPECT_EQ(clicks, 2);
}

TEST_F(LayoutTest, LayoutIsWrittenIntoTheChildrenEveryFrameForTheRenderer) {
  GameObject* row = Widget("Row", {960, 540}, {1000, 200}, nullptr, false);
  row->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
  GameObject* a = Widget("A", {0, 0}, {100, 50}, row);
  GameObject* b = Widget("B", {0, 0}, {100, 50}, row);
  auto* brt = b->GetComponent<RectTransform>();
  // Nothing asks for a rectangle here: the frame alone brings the fields up to date.
  Frames(1);
  // The field holds the pivot, not the left edge: A's 100 and the gap of 10 come first, then half
  // of B's own width.
  EXPECT_FLOAT_EQ(brt->anchoredPosition.x, 110 + 50);
  a->SetActive(false);
  Frames(1);
  EXPECT_FLOAT_EQ(brt->anchoredPosition.x, 50);
}

// The bar spans x from 760 to 1160, so a touch at 860 is 100 / 400 = 0.25 of the way along.
TEST_F(LayoutTest, SliderFollowsTouchAndDrivesItsFill) {
  GameObject* bar = Widget("Bar", {960, 540}, {400, 40});
  auto* slider = bar->AddComponent<Slider>();
  GameObject* fill = Widget("Fill", {960, 540}, {0, 0}, bar);
  auto* fillRt = fill->GetComponent<RectTransform>();
  // Widget() anchors at the top left. Lowering anchorMin.y to 0 makes the fill span the bar's
  // height, and as its sizeDelta is zero, anchorMax.x alone sets its width as a share of the bar.
  fillRt->anchorMin = {0, 0};
  slider->fillRect = fill;
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  events->PointerDown(1, {860, 540});
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  // Dragging past the right end clamps to 1 and keeps the slider in hand, although the finger has
  // left the bar.
  events->PointerMove(1, {2000, 540});
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  events->PointerUp(1, {2000, 540});
  // The release adds no third entry, since the value did not change with it.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(fillRt->anchorMax.x, 1.0f);

  // Game code writing the value directly: the fill follows by the end of the frame, with no event.
  slider->value = 0.4f;
  Frames(1);
  EXPECT_FLOAT_EQ(fillRt->anchorMax.x, 0.4f);
  EXPECT_EQ(changes.size(), 2u);
  slider->SetValue(3.0f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
}

// Enum fields are given by name and vectors as arrays. The template's root has its own Canvas, so
// it needs no parent from the fixture.
TEST_F(LayoutTest, WidgetTreesLoadFromData) {
  engine.resources().AddTemplateJson("Hud", R"({
    "name": "Hud",
    "components": [{"type": "Canvas", "sortingOrder": 2}],
    "children": [
      {"name": "Row", "components": [
         {"type": "RectTransform", "sizeDelta": [600, 100]},
         {"type": "HorizontalLayoutGroup", "spacing": 5, "childAlignment": "MiddleCenter"}],
       "children": [
         {"name": "btnPause", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 100]},
            {"type": "Image", "color": [1, 0, 0], "sprite": "pause"},
            {"type": "Button", "interactable": false}]},
         {"name": "textTime", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Text", "text": "1:05", "fontSize": 40, "alignment": "MiddleRight", "bold": true}]},
         {"name": "sliderTime", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 20]},
            {"type": "Slider", "value": 0.5}]}]},
      {"name": "Fade", "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}]}]
  })");
  GameObject* hud = engine.Instantiate(engine.resources().GetTemplate("Hud"));
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder, 2);
  // Find takes a path relative to the root. Checking it here stops the test before the result is
  // dereferenced.
  ASSERT_NE(hud->transform().Find("Row/btnPause"), nullptr);
  GameObject* pause = &hud->transform().Find("Row/btnPause")->gameObject();
  EXPECT_FALSE(pause->GetComponent<Button>()->interactable);
  EXPECT_EQ(pause->GetComponent<Image>()->sprite, "pause");
  Text* time = hud->transform().Find("Row/textTime")->gameObject().GetComponent<Text>();
  EXPECT_EQ(time->alignment, Alignment::MiddleRight);
  EXPECT_EQ(time->fontSize, 40);
  EXPECT_TRUE(time->bold);
  EXPECT_FLOAT_EQ(hud->transform().Find("Row/sliderTime")->gameObject().GetComponent<Slider>()->value, 0.5f);
  EXPECT_FALSE(hud->transform().Find("Fade")->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts);
  // The row is laid out: three widgets, 5 apart, centred in 600.
  EXPECT_FLOAT_EQ(UiLayout::ScreenRect(*pause).x, 660 + (600 - 410) / 2.0f);
}

}  // namespace
}  // namespace fc::test
