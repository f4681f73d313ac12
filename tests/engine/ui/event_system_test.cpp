#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace fc::test {
namespace {

using EventSystemTest = UiTest;

TEST_F(EventSystemTest, TheWidgetDrawnLastWinsAndSiblingOrderDecides) {
  int under = 0, over = 0;
  Button* a = CountingButton("Under", {500, 500}, {200, 200}, &under);
  CountingButton("Over", {550, 500}, {200, 200}, &over);

  EXPECT_TRUE(events->Tap({520, 500}));
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
  // Outside the overlap the lower one is reachable.
  EXPECT_TRUE(events->Tap({420, 500}));
  EXPECT_EQ(under, 1);

  a->transform().SetAsLastSibling();
  events->Tap({520, 500});
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, ChildrenAreOverTheirParentAndHigherCanvasesOverLowerOnes) {
  int parentClicks = 0, childClicks = 0, topClicks = 0;
  Button* parent = CountingButton("Parent", {960, 540}, {600, 600}, &parentClicks);
  CountingButton("Child", {960, 540}, {100, 100}, &childClicks, &parent->gameObject());
  events->Tap({960, 540});
  events->Tap({800, 540});
  EXPECT_EQ(childClicks, 1);
  EXPECT_EQ(parentClicks, 1);

  // A canvas created earlier in the hierarchy but sorted higher takes the tap.
  GameObject* overlay = MakeCanvas("Overlay", 5);
  overlay->transform().SetSiblingIndex(0);
  CountingButton("Top", {960, 540}, {50, 50}, &topClicks, overlay);
  events->Tap({960, 540});
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(childClicks, 1);
}

// Each case leaves a button at (960, 540) that a tap must not click; the tap must not go through to the
// button below it either.
struct BlockedCase {
  const char* name;
  void (*arrange)(Engine& eng, GameObject& root, Button& target);
};

class BlockedTapTest : public UiTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedTapTest, TapReachesNothing) {
  int below = 0, clicks = 0;
  CountingButton("Below", {960, 540}, {400, 400}, &below);
  Button* target = CountingButton("Target", {960, 540}, {200, 200}, &clicks);
  GetParam().arrange(engine, *canvas, *target);

  bool present = target->gameObject().activeInHierarchy();
  // Only an inactive target lets the tap reach the button below it.
  EXPECT_EQ(events->Tap({960, 540}), !present);
  EXPECT_EQ(below, present ? 0 : 1);
  EXPECT_FALSE(events->ClickWidget(target->gameObject()));
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedTapTest,
    ::testing::Values(
        BlockedCase{"Inactive", [](Engine&, GameObject&, Button& b) { b.gameObject().SetActive(false); }},
        BlockedCase{"NotInteractable", [](Engine&, GameObject&, Button& b) { b.interactable = false; }},
        BlockedCase{"ButtonDisabled", [](Engine&, GameObject&, Button& b) { b.SetEnabled(false); }},
        BlockedCase{"GroupNotInteractable",
                    [](Engine&, GameObject& root, Button&) {
                      root.AddComponent<CanvasGroup>()->interactable = false;
                    }},
        BlockedCase{"CoveredByAPanel",
                    [](Engine& eng, GameObject& root, Button&) {
                      // A plain image over it catches the tap and has no handler.
                      GameObject* cover = eng.CreateObject("Cover");
                      cover->transform().SetParent(&root.transform(), false);
                      cover->AddComponent<RectTransform>()->sizeDelta = {300, 300};
                      cover->AddComponent<Image>();
                    }}),
    [](const ::testing::TestParamInfo<BlockedCase>& p) { return std::string(p.param.name); });

TEST_F(EventSystemTest, InactiveParentHidesTheWholeTree) {
  int clicks = 0;
  GameObject* panel = Widget("Panel", {960, 540}, {800, 800}, nullptr, false);
  Button* b = CountingButton("Button", {960, 540}, {100, 100}, &clicks, panel);
  panel->SetActive(false);
  EXPECT_FALSE(events->ClickWidget(b->gameObject()));
  panel->SetActive(true);
  EXPECT_TRUE(events->ClickWidget(b->gameObject()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupAlphaMultipliesAndBlockingDecidesWhatCatchesTaps) {
  int below = 0, onPanel = 0;
  CountingButton("Below", {960, 540}, {400, 400}, &below);
  GameObject* panel = Widget("Panel", {960, 540}, {1000, 1000});
  auto* group = panel->AddComponent<CanvasGroup>();
  Button* panelButton = CountingButton("PanelButton", {960, 540}, {100, 100}, &onPanel, panel);

  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  group->alpha = 0.5f;
  EXPECT_FLOAT_EQ(UiLayout::EffectiveAlpha(panelButton->gameObject()), 0.25f);

  // A panel fading out (alpha 0) is still there for taps, as panel transitions expect.
  group->alpha = 0.0f;
  EXPECT_TRUE(events->Tap({960, 540}));
  EXPECT_EQ(onPanel, 1);
  // The panel's own image blocks what lies below it.
  EXPECT_FALSE(events->Tap({1100, 540}));
  EXPECT_EQ(below, 0);

  // Without blocksRaycasts the whole panel lets taps through to what lies below.
  group->blocksRaycasts = false;
  EXPECT_TRUE(events->Tap({960, 540}));
  EXPECT_EQ(onPanel, 1);
  EXPECT_EQ(below, 1);
  EXPECT_FALSE(events->ClickWidget(panelButton->gameObject()));
}

TEST_F(EventSystemTest, TwoTouchesAtOnceAreIndependent) {
  int gasDown = 0, gasUp = 0, leftDown = 0, leftUp = 0, leftClicks = 0;
  Button* gas = Widget("Gas", {1700, 900}, {200, 200})->AddComponent<Button>();
  gas->onDown.AddListener([&] { ++gasDown; });
  gas->onUp.AddListener([&] { ++gasUp; });
  Button* left = CountingButton("Left", {200, 900}, {200, 200}, &leftClicks);
  left->onDown.AddListener([&] { ++leftDown; });
  left->onUp.AddListener([&] { ++leftUp; });

  events->PointerDown(1, {1700, 900});
  Frames(2);
  events->PointerDown(2, {200, 900});
  EXPECT_TRUE(gas->isPressed());
  EXPECT_TRUE(left->isPressed());
  // The steering finger slides and lifts; the foot stays on the gas.
  events->PointerMove(2, {210, 880});
  events->PointerUp(2, {210, 880});
  Frames(1);
  EXPECT_TRUE(gas->isPressed());
  EXPECT_FALSE(left->isPressed());
  EXPECT_EQ(leftClicks, 1);
  events->PointerUp(1, {1700, 900});
  EXPECT_FALSE(gas->isPressed());
  EXPECT_EQ(gasDown, 1);
  EXPECT_EQ(gasUp, 1);
  EXPECT_EQ(leftDown, 1);
  EXPECT_EQ(leftUp, 1);
  EXPECT_EQ(events->pointerCount(), 0);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOnTheSameButton) {
  int a = 0, b = 0, aUp = 0;
  Button* first = CountingButton("A", {300, 300}, {100, 100}, &a);
  first->onUp.AddListener([&] { ++aUp; });
  CountingButton("B", {600, 300}, {100, 100}, &b);
  events->PointerDown(7, {300, 300});
  events->PointerMove(7, {600, 300});
  events->PointerUp(7, {600, 300});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // The pressed button still hears its release.
  EXPECT_EQ(aUp, 1);
}

TEST_F(EventSystemTest, LabelsLetTapsThroughAndCaptionsWithTargetsReachTheirButton) {
  int clicks = 0;
  Button* button = CountingButton("Button", {960, 540}, {300, 100}, &clicks);
  // A caption of another widget lying over the button does not stand in its way.
  GameObject* label = Widget("Label", {960, 540}, {300, 100}, nullptr, false);
  label->AddComponent<Text>()->text = "PLAY";
  EXPECT_TRUE(events->Tap({960, 540}));
  EXPECT_EQ(clicks, 1);

  // A caption that catches taps, inside the button, hands them to the button above it.
  GameObject* caption = Widget("Caption", {960, 540}, {200, 50}, &button->gameObject(), false);
  caption->AddComponent<Text>()->raycastTarget = true;
  label->SetActive(false);
  EXPECT_EQ(events->Raycast({960, 540}), caption);
  EXPECT_TRUE(events->ClickWidget(button->gameObject()));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, HeldWidgetThatGoesAwayGetsItsReleaseOnce) {
  int ups = 0;
  Button* b = Widget("Pedal", {960, 540}, {200, 200})->AddComponent<Button>();
  b->onUp.AddListener([&] { ++ups; });
  EXPECT_TRUE(events->PressWidget(b->gameObject()));
  EXPECT_TRUE(b->isPressed());
  b->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(ups, 1);
  b->gameObject().SetActive(true);
  EXPECT_FALSE(b->isPressed());
  // The finger lifting later reaches nothing more.
  EXPECT_TRUE(events->ReleaseWidget(b->gameObject()));
  EXPECT_EQ(ups, 1);
}

TEST_F(EventSystemTest, ClickListenersMayChangeTheListenersAndHideTheButton) {
  int second = 0;
  Button* b = Widget("Once", {960, 540}, {200, 200})->AddComponent<Button>();
  b->onClick.AddListener([&] {
    b->onClick.RemoveAllListeners();
    b->gameObject().SetActive(false);
  });
  b->onClick.AddListener([&] { ++second; });
  EXPECT_TRUE(events->ClickWidget(b->gameObject()));
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(b->onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace fc::test
