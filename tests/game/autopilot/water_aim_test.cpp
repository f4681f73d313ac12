#include "game/autopilot/water_aim.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

TEST(WaterAim, DirectionsAreAHeadingFromNorthAndAPitch) {
  struct Case {
    glm::vec3 v;
    float yaw;
    float pitch;
  } cases[] = {
      {{0, 0, 1}, 0.0f, 0.0f},    {{1, 0, 0}, 90.0f, 0.0f}, {{0, 0, -1}, 180.0f, 0.0f},
      {{-1, 0, 0}, -90.0f, 0.0f}, {{0, 1, 1}, 0.0f, 45.0f}, {{1, -1, 0}, 90.0f, -45.0f},
  };
  for (const Case& c : cases) {
    const WaterAim::Direction d = WaterAim::DirectionOf(c.v);
    EXPECT_NEAR(std::fabs(d.yaw / kDegree), std::fabs(c.yaw), 1e-3f);
    if (std::fabs(c.yaw) < 179.0f) {
      EXPECT_NEAR(d.yaw / kDegree, c.yaw, 1e-3f);
    }
    EXPECT_NEAR(d.pitch / kDegree, c.pitch, 1e-3f);
  }
}

// The stream as the first drops show it: 12 m/s out of the nozzle.
TEST(WaterAim, ThrowsMeetTheTargetsWithinReach) {
  WaterAim aim;
  const glm::vec3 nozzle(0.0f, 3.0f, 0.0f);
  for (glm::vec3 target :
       {glm::vec3(0, 1, 8), glm::vec3(6, 0.5f, 6), glm::vec3(-10, 2, 0), glm::vec3(0, 5, 4)}) {
    WaterAim::Direction d;
    ASSERT_TRUE(aim.Solve(nozzle, target, -30.0f * kDegree, 60.0f * kDegree, d))
        << target.x << "," << target.z;
    const glm::vec3 to = target - nozzle;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    EXPECT_NEAR(aim.HeightAt(d.pitch, flat), to.y, 0.05f);
    EXPECT_NEAR(d.yaw, std::atan2(to.x, to.z), 1e-3f);
  }
}

TEST(WaterAim, SaysWhenTheWaterCannotGetThere) {
  WaterAim aim;
  WaterAim::Direction d;
  // Too far: the nearest throw is still given, for the drops to show where it lands.
  EXPECT_FALSE(aim.Solve({0, 3, 0}, {0, 1, 40}, -30.0f * kDegree, 60.0f * kDegree, d));
  EXPECT_GT(d.pitch, 20.0f * kDegree);
  EXPECT_LT(d.pitch, 50.0f * kDegree);
  // Too high for a nozzle that rises no further than level.
  EXPECT_FALSE(aim.Solve({0, 3, 0}, {0, 8, 5}, -30.0f * kDegree, 0.0f, d));
  // Close below a nozzle that hardly aims down: every throw passes over it.
  EXPECT_FALSE(aim.Solve({0, 2.6f, 0}, {0, 1, 2}, -3.0f * kDegree, 60.0f * kDegree, d));
  EXPECT_NEAR(d.pitch, -3.0f * kDegree, 1e-4f);
}

}  // namespace
}  // namespace game::test
