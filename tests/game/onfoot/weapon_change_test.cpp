// The tools in the firefighter's hands: the switch between hose and axe, the take button, the hose's
// water and the axe's swings and hits, in the small mission world.
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/input/touch_control.hpp"
#include "game/missions/door_script.hpp"
#include "game/onfoot/axe_controller.hpp"
#include "game/onfoot/weapon_controller.hpp"
#include "game/vehicles/gun_script.hpp"
#include "on_foot_fixture.hpp"

namespace game::test {
namespace {

using fc::TouchControls;

class ToolsTest : public OnFootTest {
 protected:
  // Two frames down let the press be noticed, and the frame after the release lets the game see
  // the button up before the next press. The button stays down for less than one 0.2 s shot
  // interval.
  void Press(const char* button) {
    TouchControls::SetButtonOverride(button, true);
    Frames(2);
    TouchControls::SetButtonOverride(button, false);
    Frames(1);
  }
  // Both objects are checked, because while a civilian is carried neither tool is active and then
  // neither HoseInHand nor AxeInHand may hold.
  bool HoseInHand() { return hands->waterGun->activeSelf() && !hands->axe->activeSelf(); }
  bool AxeInHand() { return hands->axe->activeSelf() && !hands->waterGun->activeSelf(); }
  // The holder is at 0 when its contents are in view and at -1 when it is lowered.
  float HolderHeight() { return hands->cwGameObject->transform().localPosition().y; }
  // Whether every on-screen control of that name is shown and takes touches.
  bool Shown(const char* name) {
    // Stays false when no control of that name is found in a scene, so a missing control does not
    // count as shown.
    bool any = false;
    // Controls whose object belongs to no scene are passed over, and a single hidden or inactive
    // one among the rest decides the answer.
    for (fc::TouchControl* c : fc::TouchControl::All())
      if (c->HasName(name) && c->gameObject().scene()) {
        any = true;
        if (!c->visible || !c->activated) return false;
      }
    return any;
  }
  WeaponController* Hose() { return hands->waterGun->GetComponent<WeaponController>(); }
  AxeController* Axe() { return hands->axe->GetComponent<AxeController>(); }
};

TEST_F(ToolsTest, TheToolsRiseAfterASecondAndAHalfAndNoSwitchHappensBeforeTheyAreUp) {
  StartOnFoot();
  EXPECT_FLOAT_EQ(HolderHeight(), -1.0f);
  EXPECT_FALSE(Shown("TakeButton"));
  Seconds(1.0);
  // About one second after his appearance the 1.5 s delay is still running. The second wait below
  // then goes past the 1.85 s at which the rise ends.
  Press("AxeButton");
  EXPECT_EQ(FieldOf<int>(*hands, "currentWeapon"), 1) << "the press during the rise is ignored";
  Seconds(1.0);
  EXPECT_FLOAT_EQ(HolderHeight(), 0.0f);
  EXPECT_TRUE(HoseInHand());
}

TEST_F(ToolsTest, TheAxeButtonSwapsToTheAxeWithinSevenTenthsAndHeldOnItSwings) {
  StartOnFoot();
  WaitForTools();
  TouchControls::SetButtonOverride("AxeButton", true);
  // Each slide takes 0.35 s, so this ends just after the bottom. The holder may already have
  // started up again, hence a bound of -0.9 and not exactly -1.
  Seconds(0.36);
  EXPECT_LT(HolderHeight(), -0.9f) << "down out of view";
  EXPECT_TRUE(AxeInHand()) << "the axe is in the holder at the bottom of the slide";
  Seconds(0.36);
  EXPECT_FLOAT_EQ(HolderHeight(), 0.0f);
  EXPECT_FALSE(FieldOf<bool>(*hands, "hideW"));
  // The button has not been released since the switch, so one long press first swaps the tool and
  // then swings it.
  Seconds(0.1);
  EXPECT_TRUE(FieldOf<bool>(*Axe(), "startAttack")) << "the button still held swings";
  TouchControls::SetButtonOverride("AxeButton", false);
}

TEST_F(ToolsTest, TheFireButtonWithTheHoseSpraysAndNeverSwitches) {
  StartOnFoot();
  WaitForTools();
  // Read only once the tools are up, so the difference counts the shots of this one second alone.
  const int before = Hose()->bullets;
  TouchControls::SetButtonOverride("AttackButton", true);
  Seconds(1.0);
  EXPECT_TRUE(HoseInHand());
  EXPECT_TRUE(FieldOf<bool>(*Hose(), "setEffect"));
  EXPECT_EQ(before - Hose()->bullets, 5) << "one shot every 0.2 s";
  TouchControls::SetButtonOverride("AttackButton", false);
  Frames(2);
  EXPECT_FALSE(FieldOf<bool>(*Hose(), "setEffect"));
}

TEST_F(ToolsTest, TheTakeButtonReplacesTheToolButtonsWhileACivilianIsInReach) {
  StartOnFoot();
  WaitForTools();
  EXPECT_TRUE(Shown("AxeButton"));
  EXPECT_TRUE(Shown("AttackButton"));
  PlaceAhead("Person", 1.5f);
  // Longer than the 0.25 s between reach tests. The buttons change as soon as the civilian is
  // noticed, while the hands need the 0.35 s slide covered by the next wait.
  Seconds(0.3);
  EXPECT_TRUE(Shown("TakeButton"));
  EXPECT_FALSE(Shown("AxeButton"));
  EXPECT_FALSE(Shown("AttackButton"));
  Seconds(0.4);
  EXPECT_FLOAT_EQ(HolderHeight(), -1.0f) << "the hands go down";
  // Far out of reach again: the take button must go, and the tools and their buttons must return
  // without any press.
  PlaceAhead("Person", 40.0f);
  Seconds(0.3);
  EXPECT_FALSE(Shown("TakeButton"));
  EXPECT_TRUE(Shown("AxeButton"));
  EXPECT_TRUE(Shown("AttackButton"));
  Seconds(0.4);
  EXPECT_FLOAT_EQ(HolderHeight(), 0.0f);
}

TEST_F(ToolsTest, AfterADeliveryTheHoseIsBackInHandEvenWhenTheAxeWasHeld) {
  StartOnFoot();
  WaitForTools();
  Press("AxeButton");
  // A switch takes 0.7 s, down and up, so the axe is in place before the civilian comes into
  // reach.
  Seconds(0.8);
  ASSERT_TRUE(AxeInHand());
  PlaceAhead("Person", 1.5f);
  Seconds(0.3);
  Press("TakeButton");
  Seconds(0.7);
  ASSERT_EQ(hands->aiPlace->childCount(), 1);
  // Taken before the delivery, so that the check afterwards does not depend on where the civilian
  // hangs by then.
  fc::GameObject& carried = hands->aiPlace->GetChild(0)->gameObject();
  EXPECT_FLOAT_EQ(HolderHeight(), 0.0f) << "the civilian is up in his arms";
  EXPECT_FALSE(hands->axe->activeSelf());
  EXPECT_FALSE(hands->waterGun->activeSelf());
  EXPECT_FALSE(Shown("TakeButton"));
  EXPECT_FALSE(Shown("AttackButton"));

  // These two calls stand in for reaching the drop-off: the civilian leaves the arms first, then
  // the tools come back, starting with the hose although the axe was held before.
  hands->HideAI();
  hands->ShowWeapons();
  Seconds(0.8);
  EXPECT_TRUE(HoseInHand());
  EXPECT_FALSE(carried.activeSelf()) << "the delivered civilian left his arms";
  EXPECT_TRUE(Shown("AttackButton"));
  EXPECT_TRUE(Shown("AxeButton"));
  EXPECT_FALSE(Shown("TakeButton"));
  EXPECT_FLOAT_EQ(HolderHeight(), 0.0f);
  Press("AxeButton");
  Seconds(0.8);
  EXPECT_TRUE(AxeInHand()) << "switching works again";
}

TEST_F(ToolsTest, TheHoseGoesOnWithTheCannonsWaterAndASwitchDoesNotRefillIt) {
  // The cannon fired 30 of a 400-shot tank before the firefighter took over.
  StartWorld(R"({"name": "Site", "transform": {"position": [0, 0, 20]},
      "components": [{"type": "MissionScript", "fpsFireList": ["Foot1"], "fpsSpawnPoint": "Spawn"}],
      "children": [{"template": "Fire", "name": "Foot1", "transform": {"position": [30, 0, 0]}},
                   {"name": "Spawn"}]})");
  auto* gun = engine.FindObjectOfType<GunScript>();
  ASSERT_NE(gun, nullptr);
  // The cannon's figures are set before the mission starts, because the hose takes over both the
  // remaining water and the tank size when the firefighter appears.
  gun->startBullets = 400;
  gun->bullets = 370;
  hud->panelMain->SetActive(true);
  mission->StartMission();
  // This site has no vehicle fires, so checking the fires is enough to bring on the firefighter.
  mission->CheckFire();
  Seconds(0.3);
  hands = engine.FindObjectOfType<WeaponChange>();
  ASSERT_NE(hands, nullptr);
  EXPECT_EQ(Hose()->bullets, 370);
  EXPECT_EQ(FieldOf<int>(*Hose(), "startBullets"), 400);
  WaitForTools();
  Press("AxeButton");
  Seconds(0.8);
  // With the axe in hand this button switches to the hose. The press is over before the hose is
  // up, so no shot is fired and the count must still be 370.
  Press("AttackButton");
  Seconds(0.8);
  ASSERT_TRUE(HoseInHand());
  EXPECT_EQ(Hose()->bullets, 370);
  TouchControls::SetButtonOverride("AttackButton", true);
  // Three frames are about 0.05 s, shorter than the 0.2 s between shots, so exactly one shot
  // leaves the tank.
  Frames(3);
  TouchControls::SetButtonOverride("AttackButton", false);
  EXPECT_EQ(Hose()->bullets, 369);
  // 369 of 400 is 92.25%, shown without the fraction. A tank refilled by the switch would show
  // nearly full.
  EXPECT_EQ(TextOf("panelMain/WaterBox/textWater"), "92%");
}

TEST_F(ToolsTest, PutAwayMidShotTheHoseShootsAgainWhenItComesBack) {
  StartOnFoot();
  WaitForTools();
  TouchControls::SetButtonOverride("AttackButton", true);
  Frames(2);
  ASSERT_TRUE(FieldOf<bool>(*Hose(), "startShoot"));
  // Off and on within one frame, while the wait between two shots is still running. Coming back
  // must clear startShoot, otherwise the hose would stay blocked by a wait that no longer ends.
  hands->waterGun->SetActive(false);
  hands->waterGun->SetActive(true);
  EXPECT_FALSE(FieldOf<bool>(*Hose(), "startShoot"));
  const int before = Hose()->bullets;
  // Too short for the 0.2 s interval to run out, so the shot counted here comes from the reset
  // alone.
  Frames(2);
  EXPECT_EQ(Hose()->bullets, before - 1);
  TouchControls::SetButtonOverride("AttackButton", false);
}

TEST_F(ToolsTest, RunningTheHoseDryFailsTheMission) {
  StartOnFoot();
  WaitForTools();
  Hose()->bullets = 1;
  TouchControls::SetButtonOverride("AttackButton", true);
  // At one shot every 0.2 s this leaves time for at least two, which take the count from 1 through
  // 0 to -1.
  Seconds(0.5);
  TouchControls::SetButtonOverride("AttackButton", false);
  EXPECT_LT(Hose()->bullets, 0);
  EXPECT_TRUE(hud->panelMissionF->activeSelf());
}

TEST_F(ToolsTest, TwoSwingsInARowComeFromOppositeSidesAndOnlyADoorIsStruck) {
  // Both objects stand two units ahead, the door in line with the firefighter and the crate three
  // units to the side, so only a turn changes which one the axe meets.
  StartOnFoot(R"(, {"template": "Door", "name": "FrontDoor", "transform": {"position": [0, 0, 2]}},
                   {"name": "Crate", "transform": {"position": [3, 0, 2]},
                    "components": [{"type": "BoxCollider", "size": [1, 3, 0.2], "center": [0, 1.5, 0]}]})");
  WaitForTools();
  Press("AxeButton");
  Seconds(0.8);
  ASSERT_TRUE(AxeInHand());
  auto* animator = Axe()->animObject->GetComponent<fc::Animator>();
  auto* door = Object("FrontDoor").GetComponent<DoorScript>();
  // Each swing starts its state afresh: a new name or the clock back at the start.
  std::vector<std::string> swings;
  std::string last;
  float lastTime = 0.0f;
  TouchControls::SetButtonOverride("AxeButton", true);
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    const std::string& state = animator->currentState();
    // The name alone would miss a swing that restarts the same state. A clock that has jumped back
    // reveals it, so two swings from the same side would be recorded as two equal names and fail
    // below.
    const bool fresh = state != last || animator->stateTime() < lastTime;
    // Only states whose name begins with Swing are recorded; the poses between swings are not.
    if (fresh && state.rfind("Swing", 0) == 0) swings.push_back(state);
    last = state;
    lastTime = animator->stateTime();
  }
  TouchControls::SetButtonOverride("AxeButton", false);
  // Keeps the two index accesses below within the list.
  ASSERT_GE(swings.size(), 2u);
  EXPECT_NE(swings[0], swings[1]);
  EXPECT_LT(door->doorHealth, 3) << "the blade met the door ahead";

  // Turned to the crate, the axe strikes nothing that breaks and leaves no splinters.
  Seconds(0.5);
  // The crate is 3 to the side and 2 ahead, and atan(3 / 2) is 56.3 degrees, so he now faces its
  // middle.
  firefighter->transform().SetEulerAngles({0, 56.3f, 0});
  Frames(2);
  const int left = door->doorHealth;
  // Calling the hit directly makes the result independent of the swing's timing.
  Axe()->MakeHit();
  EXPECT_EQ(door->doorHealth, left);
  // The search is by name over the world, so splinters from the earlier door hits must have gone
  // during the half-second wait as well.
  EXPECT_EQ(engine.Find("AxeHit"), nullptr);
}

}  // namespace
}  // namespace game::test
