/*
 * Drives an aerial ladder through touch overrides and checks its pitch limits, section travel,
 * point detection, folding and how it carries the cannon. Most tests call Build, start the mode
 * with SetLadder, hold axes or buttons while frames run, then read transforms or reflected private
 * fields. Ladder points are boxes placed relative to the nozzle, and their component counts the
 * calls it receives. The helpers work on the shared `ladder` pointer, so it must be set before
 * they are used.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/vehicles/tool_fixture.hpp"

namespace game::test {
namespace {

// Stands in for the mission's ladder point: counts how often the ladder reports reaching it.
struct CountingLadderPoint : fc::Component {
  static void Reflect(fc::Reflector<CountingLadderPoint>& r) {
    r.Op("LadderDP", &CountingLadderPoint::LadderDP);
  }
  void LadderDP() { ++reached; }
  int reached = 0;
};

class LadderTest : public ToolTest {
 protected:
  LadderTest() { fc::TypeRegistry::Instance().Register<CountingLadderPoint>("CountingLadderPoint"); }

  LadderScript& Build(const std::string& vehicleName = "FireEngine_2",
                      glm::vec3 stowed = {0.0f, 0.0f, 0.0f}) {
    // The vehicle comes first because Ladder parents its template to it. The frame then lets the
    // ladder pass its first update in the stowed pose before a test starts the mode.
    Vehicle(vehicleName);
    ladder = &Ladder({0.0f, 2.0f, -3.3f}, stowed);
    Frames(1);
    return *ladder;
  }
  fc::Transform& Nozzle() const { return *ladder->fTransform->GetChild(0); }
  float SectionZ() const { return ladder->aTransform->localPosition().z; }

  // A window-sized ladder point `ahead` units in front of the nozzle, across its ray.
  CountingLadderPoint& PointAhead(float ahead) {
    fc::GameObject* go = engine.CreateObject("LadderPoint");
    go->tag = "LadderDP";
    // The box is 0.1 thick, so adding half of that puts its near face at `ahead`: for 0.3 the
    // centre sits at 0.35. The position is taken once, so later ladder movement changes the
    // distance.
    go->transform().SetPosition(Nozzle().position() + Nozzle().forward() * (ahead + 0.05f));
    go->transform().SetRotation(Nozzle().rotation());
    go->AddComponent<fc::BoxCollider>()->size = glm::vec3(3.0f, 3.0f, 0.1f);
    return *go->AddComponent<CountingLadderPoint>();
  }
  void Remove(CountingLadderPoint& point) { engine.Destroy(&point.gameObject()); }

  LadderScript* ladder = nullptr;
};

TEST_F(LadderTest, RestPitchSetsTheLowerLimitAndTheBoomRisesThirtyFiveDegrees) {
  struct Case {
    float stowedPitch;
    double yMin;
  };
  // 358 degrees is the same pitch as -2, so the limit has to come out as a signed angle.
  for (const Case& c : {Case{0.0f, 0.0}, Case{2.0f, 2.0}, Case{358.0f, -2.0}}) {
    SCOPED_TRACE(c.stowedPitch);
    LadderScript& l = Build("FireEngine_2", {c.stowedPitch, 70.0f, 0.0f});
    l.SetLadder();
    EXPECT_NEAR(Number(l, "yMinRotation"), c.yMin, 1e-3);
    // The first frame of the mode points the boom along the vehicle at pitch clamp(0, -35, rest).
    Frames(1);
    const glm::vec3 e = l.transform().localEulerAngles();
    EXPECT_NEAR(std::remainder(e.y, 360.0f), 0.0f, 1e-3f);
    // remainder folds 358 to -2, so wrapped angles compare directly. A rest pitch of 2 gives
    // min(0, 2) = 0, one of -2 gives -2.
    EXPECT_NEAR(std::remainder(e.x, 360.0f), std::min(0.0, c.yMin), 1e-3);
    Axis("Vertical", -1.0f);
    Seconds(5.0);
    EXPECT_NEAR(Number(l, "gunRotateY"), c.yMin, 1e-4);
    Axis("Vertical", 1.0f);
    // Negative pitch is up. The longest climb runs from 2 to -35, so six seconds covers it only at
    // more than about 6.2 degrees per second.
    Seconds(6.0);
    EXPECT_NEAR(Number(l, "gunRotateY"), -35.0, 1e-4);
    EXPECT_NEAR(glm::degrees(std::asin(Nozzle().forward().y)), 35.0, 0.01);
    Axis("Vertical", 0.0f);
    l.DisableLadder();
    engine.Destroy(vehicle);
    Frames(1);
  }
}

TEST_F(LadderTest, ExtendAndRetractMoveEachSectionOneUnitPerSecondWithinTheRange) {
  LadderScript& l = Build();
  l.SetLadder();
  Hold("LadderWButton", true);
  Seconds(1.0);
  EXPECT_NEAR(SectionZ(), 1.0f, 1.5f / 60.0f);
  EXPECT_TRUE(Flag(l, "setRotationSound"));
  // The nested sections add up: the tip has gone four times as far.
  EXPECT_NEAR(ladder->fTransform->localPosition().z, 1.0f, 1.5f / 60.0f);
  // Five seconds of travel would give 5 units, so the stop at 3 is what holds the section. The
  // bounds allow one step of 1/60 past the limit, here and at the retracted end.
  Seconds(4.0);
  EXPECT_GE(SectionZ(), 3.0f);
  EXPECT_LT(SectionZ(), 3.0f + 1.0f / 60.0f + 1e-4f);
  EXPECT_TRUE(Flag(l, "ladderM"));
  Hold("LadderWButton", false);
  Hold("LadderSButton", true);
  Seconds(5.0);
  EXPECT_LE(SectionZ(), 0.0f);
  EXPECT_GT(SectionZ(), -1.0f / 60.0f - 1e-4f);
  // Retracting leaves the full-extension mark alone.
  EXPECT_TRUE(Flag(l, "ladderM"));
}

TEST_F(LadderTest, HoldingBothButtonsShortOfFullExtensionCancelsOut) {
  LadderScript& l = Build();
  l.SetLadder();
  Hold("LadderWButton", true);
  Seconds(1.0);
  // About 1 of 3 units out, so neither end stop can account for the section standing still.
  const float z = SectionZ();
  Hold("LadderSButton", true);
  Seconds(1.0);
  EXPECT_NEAR(SectionZ(), z, 1e-4f);
}

TEST_F(LadderTest, FirstPointCheckRunsOneSecondAfterTheModeStarts) {
  LadderScript& l = Build();
  CountingLadderPoint& point = PointAhead(0.3f);
  Frames(1);
  l.SetLadder();
  Seconds(0.95);
  EXPECT_EQ(point.reached, 0);
  Seconds(0.1);
  EXPECT_EQ(point.reached, 1);
  // Checks repeat every quarter second: by about 2.05 s they have run at 1.0, 1.25, 1.5, 1.75 and
  // 2.0, which makes five.
  Seconds(1.0);
  EXPECT_EQ(point.reached, 5);
}

TEST_F(LadderTest, PointsFurtherThanHalfAUnitCountOnlyAfterFullExtension) {
  LadderScript& l = Build();
  l.SetLadder();
  CountingLadderPoint& far = PointAhead(8.0f);
  Seconds(1.5);
  EXPECT_EQ(far.reached, 0);
  Remove(far);

  // Run out to full extension, press extend once more there, then pull back a little.
  Hold("LadderWButton", true);
  Seconds(3.5);
  Hold("LadderWButton", false);
  Hold("LadderSButton", true);
  Seconds(0.5);
  Hold("LadderSButton", false);
  Frames(1);
  // Measured from the nozzle's new place after pulling back. The 0.6 s that follow span at least
  // two quarter-second checks.
  CountingLadderPoint& reach = PointAhead(9.5f);
  Seconds(0.6);
  EXPECT_GE(reach.reached, 1);
  Remove(reach);
  // The ray is ten units long: nothing beyond it counts.
  CountingLadderPoint& beyond = PointAhead(10.5f);
  Seconds(0.6);
  EXPECT_EQ(beyond.reached, 0);
  Remove(beyond);

  // Extending short of full extension ends the long reach; close points still count.
  Hold("LadderWButton", true);
  Frames(2);
  Hold("LadderWButton", false);
  EXPECT_FALSE(Flag(l, "ladderM"));
  CountingLadderPoint& again = PointAhead(8.0f);
  Seconds(0.6);
  EXPECT_EQ(again.reached, 0);
  Remove(again);
  CountingLadderPoint& close = PointAhead(0.4f);
  Seconds(0.6);
  EXPECT_GE(close.reached, 1);
}

TEST_F(LadderTest, AnObjectWithoutTheTagIsIgnored) {
  LadderScript& l = Build();
  CountingLadderPoint& point = PointAhead(0.2f);
  // The point is in reach and has its component, so the tag alone decides.
  point.gameObject().tag = "Untagged";
  l.SetLadder();
  Seconds(1.6);
  EXPECT_EQ(point.reached, 0);
}

TEST_F(LadderTest, DisableLadderFoldsEverythingBackToTheStowedPose) {
  LadderScript& l = Build("FireEngine_2", {2.0f, 0.0f, 0.0f});
  const glm::vec3 table = l.transform().localPosition();
  const glm::vec3 a = l.aTransform->localPosition(), c = l.cTransform->localPosition();
  const glm::vec3 d = l.dTransform->localPosition(), f = l.fTransform->localPosition();
  l.SetLadder();
  CountingLadderPoint& point = PointAhead(0.3f);
  Axis("Vertical", 1.0f);
  Axis("Horizontal", 1.0f);
  Hold("LadderWButton", true);
  Seconds(2.0);
  const int reachedBefore = point.reached;
  l.DisableLadder();
  // Compared before another frame runs, so DisableLadder itself has to restore the pose.
  EXPECT_EQ(l.transform().localPosition(), table);
  EXPECT_EQ(l.aTransform->localPosition(), a);
  EXPECT_EQ(l.cTransform->localPosition(), c);
  EXPECT_EQ(l.dTransform->localPosition(), d);
  EXPECT_EQ(l.fTransform->localPosition(), f);
  const glm::vec3 e = l.transform().localEulerAngles();
  EXPECT_NEAR(std::remainder(e.x, 360.0f), 2.0f, 1e-3f);
  EXPECT_NEAR(std::remainder(e.y, 360.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(Flag(l, "setRotationSound"));
  // Folded: the controls no longer move it and the point checks have stopped.
  Seconds(2.0);
  EXPECT_EQ(l.aTransform->localPosition(), a);
  EXPECT_EQ(point.reached, reachedBefore);
}

TEST_F(LadderTest, EnginesFourAndFiveCarryTheCannonOnTheTurntable) {
  struct Case {
    const char* vehicleName;
    bool onTurntable;
  };
  for (const Case& c :
       {Case{"FireEngine_4", true}, Case{"FireEngine_5", true}, Case{"FireEngine_2", false}}) {
    SCOPED_TRACE(c.vehicleName);
    // The cannon's world position must survive the change of parent; with the vehicle yawed 30
    // degrees, mixing local and world coordinates would shift it.
    Vehicle(c.vehicleName, 30.0f);
    GunScript& gun = Cannon();
    ladder = &Ladder();
    Frames(1);
    const glm::vec3 before = gun.transform().position();
    ladder->SetLadder();
    EXPECT_EQ(gun.transform().parent() == &ladder->transform(), c.onTurntable);
    EXPECT_LT(glm::distance(gun.transform().position(), before), 1e-4f);
    engine.Destroy(vehicle);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
