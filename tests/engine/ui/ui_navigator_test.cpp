/*
 * Checks that arrow keys and submit can drive buttons on screen through UiNavigator, which is
 * fetched from the engine and shared by a test's steps. Move changes the focus or first shows it,
 * Submit clicks the focused button, and both report whether the keys were taken. The focus follows
 * what a tap could reach at that moment, so the tests cover, disable, hide or overlay buttons
 * between calls and ask again. A touch hides the highlight, which the last test checks after
 * running a frame.
 */
#include "engine/ui/ui_navigator.hpp"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/navigation_group.hpp"
#include "ui_fixture.hpp"

namespace fc::test {
namespace {

using D = UiNavigator::Direction;

// A result panel of four buttons in two rows, as the HUD's are:
//   Garage   Restart
//   Share    Continue
class UiNavigatorTest : public UiTest {
 protected:
  // The base fixture is built first, so the engine has its systems when the navigator is fetched.
  // The panel has no image of its own, and the button centres are 400 apart across and 200 apart
  // down.
  UiNavigatorTest() : navigator(UiNavigator::Of(engine)) {
    panel = Widget("Panel", {960, 540}, {1000, 600}, nullptr, false);
    group = panel->AddComponent<NavigationGroup>();
    garage = CountingButton("Garage", {760, 440}, {300, 100}, &clicks[0], panel);
    restart = CountingButton("Restart", {1160, 440}, {300, 100}, &clicks[1], panel);
    share = CountingButton("Share", {760, 640}, {300, 100}, &clicks[2], panel);
    next = CountingButton("Continue", {1160, 640}, {300, 100}, &clicks[3], panel);
  }
  // Names the button that has the focus, which can exist before showing() is true; "none" stands
  // for a null focus.
  std::string Highlighted() {
    GameObject* go = navigator.highlighted();
    return go ? go->name : "none";
  }

  UiNavigator& navigator;
  GameObject* panel = nullptr;
  NavigationGroup* group = nullptr;
  Button* garage = nullptr;
  Button* restart = nullptr;
  Button* share = nullptr;
  Button* next = nullptr;
  // Indexed in the order the buttons are created: Garage, Restart, Share, Continue.
  int clicks[4] = {0, 0, 0, 0};
};

// The focus is on Garage from the start but not shown, so the first Right is spent on showing it.
// The steps then begin from Garage, and each depends on where the one before it landed.
TEST_F(UiNavigatorTest, ArrowsStepToTheNearestButtonThatWayAndSubmitClicksIt) {
  ASSERT_TRUE(navigator.active());
  EXPECT_EQ(Highlighted(), "Garage") << "the first in reading order";
  EXPECT_FALSE(navigator.showing());
  EXPECT_TRUE(navigator.Move(D::Right));
  EXPECT_EQ(Highlighted(), "Garage") << "the first key only shows where the focus is";
  EXPECT_TRUE(garage->isHighlighted());

  struct Step {
    D direction;
    const char* lands;
  } steps[] = {
      {D::Right, "Restart"}, {D::Right, "Restart"},  // nothing further right: it stays
      {D::Down, "Continue"}, {D::Left, "Share"},     // rows and columns
      {D::Up, "Garage"},     {D::Up, "Garage"},
  };
  for (const Step& s : steps) {
    // Move returns true even when the focus stays put at an edge: the key still belongs to the
    // panel.
    EXPECT_TRUE(navigator.Move(s.direction));
    EXPECT_EQ(Highlighted(), s.lands);
  }
  EXPECT_TRUE(garage->isHighlighted());
  EXPECT_FALSE(restart->isHighlighted()) << "one highlight at a time";

  navigator.Move(D::Down);
  EXPECT_TRUE(navigator.Submit());
  EXPECT_EQ(clicks[2], 1) << "Share was taken through the event system, as a tap";
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[3], 0);
}

// No key is pressed before the first Submit, so the group's choice must hold without the highlight
// being shown. Once that button is disabled, the focus falls back to reading order.
TEST_F(UiNavigatorTest, TheGroupsFirstButtonLeadsAndCoveredOrDisabledButtonsAreSkipped) {
  group->firstSelected = &next->gameObject();
  EXPECT_EQ(Highlighted(), "Continue");
  EXPECT_TRUE(navigator.Submit());
  EXPECT_EQ(clicks[3], 1) << "Enter at once takes the panel's first button";

  next->interactable = false;
  EXPECT_EQ(Highlighted(), "Garage") << "a button that takes no tap is not a place for the focus";
  // A picture over Restart takes its taps.
  Widget("Sticker", {1160, 440}, {320, 120}, panel);
  // Pressed twice because a first key may only show the focus; the second would then step right if
  // a button there could take it.
  navigator.Move(D::Right);
  navigator.Move(D::Right);
  EXPECT_EQ(Highlighted(), "Garage") << "Restart is covered and Continue disabled";
}

// A false result from Move and Submit tells the caller that the key was not used. Each block
// switches off a different condition and restores the one before, so a single cause is tested at a
// time.
TEST_F(UiNavigatorTest, WithoutANavigablePanelOnScreenTheKeysAreTheGames) {
  panel->SetActive(false);
  EXPECT_FALSE(navigator.active());
  EXPECT_FALSE(navigator.Move(D::Down));
  EXPECT_FALSE(navigator.Submit());
  EXPECT_EQ(Highlighted(), "none");

  // A panel without a NavigationGroup (the running HUD) never takes the keys.
  panel->SetActive(true);
  group->SetEnabled(false);
  EXPECT_FALSE(navigator.active());

  // Nor does a navigable panel whose buttons are faded out of reach.
  group->SetEnabled(true);
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(navigator.active());
}

// The popup's canvas sorts at 5 against the fixture's 0, and the focus goes to its button without
// a key being pressed.
TEST_F(UiNavigatorTest, APanelOnAHigherCanvasTakesTheFocusAndATouchHidesTheHighlight) {
  GameObject* top = MakeCanvas("Popup", 5);
  GameObject* popup = Widget("PopupPanel", {960, 900}, {600, 150}, top, false);
  popup->AddComponent<NavigationGroup>();
  int ok = 0;
  CountingButton("Ok", {960, 900}, {200, 100}, &ok, popup);
  EXPECT_EQ(Highlighted(), "Ok");
  navigator.Submit();
  EXPECT_EQ(ok, 1);

  top->SetActive(false);
  // Here the key steps at once: the focus returns to Garage, the first button of the panel left,
  // and Down takes it to Share.
  navigator.Move(D::Down);
  Frames(1);
  EXPECT_TRUE(navigator.showing());
  EXPECT_TRUE(share->isHighlighted()) << "the focus comes to the panel left on top, from its first button";
  // The point (100, 100) lies clear of all the buttons, so the highlight goes because of the touch
  // itself and not because a button was pressed.
  events->PointerDown(1, {100, 100});
  Frames(1);
  EXPECT_FALSE(navigator.showing());
  EXPECT_FALSE(share->isHighlighted()) << "a touch player sees no keyboard highlight";
  events->PointerUp(1, {100, 100});
}

}  // namespace
}  // namespace fc::test
