#include "engine/render/render_scale_controller.hpp"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

constexpr double kBudget = 1.0 / 30.0;

// A rasteriser whose frame costs the square of the scale times `fullCost` of the budget, as pixels do.
float Settle(RenderScaleController& c, double fullCost, int frames) {
  for (int i = 0; i < frames; ++i) c.Update(fullCost * c.scale() * c.scale() * kBudget, kBudget);
  return c.scale();
}

TEST(RenderScaleControllerTest, SettlesWhereTheFramesFitTheBudgetWithinItsRange) {
  struct Case {
    double fullCost;  // a frame at full scale, in budgets
    float floor, ceiling;
    float lowest, highest;  // where the scale must settle
  };
  const Case cases[] = {
      {0.3, 0.5f, 1.0f, 1.0f, 1.0f},   // time to spare: full resolution
      {2.0, 0.5f, 1.0f, 0.6f, 0.72f},  // twice too slow: about 1/sqrt(2) of the pixels' side
      {10.0, 0.5f, 1.0f, 0.5f, 0.5f},  // hopeless: the floor and no lower
      {0.3, 0.5f, 0.8f, 0.8f, 0.8f},   // the graphics level's ceiling holds even with time to spare
  };
  for (const Case& c : cases) {
    RenderScaleController controller;
    controller.SetRange(c.floor, c.ceiling);
    const float settled = Settle(controller, c.fullCost, 600);
    EXPECT_GE(settled, c.lowest) << c.fullCost;
    EXPECT_LE(settled, c.highest) << c.fullCost;
  }
}

TEST(RenderScaleControllerTest, ComesBackUpWhenTheLoadGoesAndNeverChangesOnASingleSlowFrame) {
  RenderScaleController controller;
  controller.SetRange(0.5f, 1.0f);
  EXPECT_LT(Settle(controller, 4.0, 300), 0.6f);
  EXPECT_FLOAT_EQ(Settle(controller, 0.2, 600), 1.0f);
  controller.Update(10.0 * kBudget, kBudget);
  EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
}

TEST(RenderScaleControllerTest, WithoutAdaptingOrWithoutATargetTheScaleStaysAtTheCeiling) {
  RenderScaleController fixed;
  fixed.SetRange(0.5f, 0.75f);
  fixed.SetAdaptive(false);
  EXPECT_FLOAT_EQ(Settle(fixed, 10.0, 300), 0.75f);
  RenderScaleController uncapped;
  for (int i = 0; i < 300; ++i) uncapped.Update(1.0, 0.0);
  EXPECT_FLOAT_EQ(uncapped.scale(), 1.0f);
}

}  // namespace
}  // namespace fc::test
