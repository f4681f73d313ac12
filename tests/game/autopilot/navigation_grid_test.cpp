#include "game/autopilot/navigation_grid.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

std::vector<glm::vec2> Box(glm::vec2 lo, glm::vec2 hi) {
  return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

// The crossing price of a way, summed cell by cell along its straight pieces.
float LengthOf(const std::vector<glm::vec2>& path, glm::vec2 from) {
  float length = 0.0f;
  for (glm::vec2 p : path) {
    length += glm::length(p - from);
    from = p;
  }
  return length;
}

// A wall across the middle of a 20 x 20 field, with a gap at its north end.
class NavigationGridTest : public ::testing::Test {
 protected:
  NavigationGrid grid{{0.0f, 0.0f}, {20.0f, 20.0f}, 0.5f};
  void SetUp() override { grid.Raise(Box({9.5f, 0.0f}, {10.5f, 16.0f}), 0.4f, NavigationGrid::kBlocked); }
};

TEST_F(NavigationGridTest, GoesRoundAWallThroughItsGap) {
  std::vector<glm::vec2> path = grid.FindPath({5.0f, 5.0f}, {15.0f, 5.0f}, 0.3f);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, 15.0f, 0.5f);
  float north = 0.0f;
  for (glm::vec2 p : path) north = std::max(north, p.y);
  EXPECT_GT(north, 16.0f) << "the way must pass the wall's north end";
  // Smoothing cuts corners only where nothing blocked lies in between.
  std::vector<glm::vec2> smooth = grid.Smooth(path);
  glm::vec2 from(5.0f, 5.0f);
  for (glm::vec2 p : smooth) {
    EXPECT_LT(grid.WorstOnLine(from, p), NavigationGrid::kBlocked);
    from = p;
  }
  EXPECT_LE(LengthOf(smooth, {5.0f, 5.0f}), LengthOf(path, {5.0f, 5.0f}) + 1e-3f);
}

TEST_F(NavigationGridTest, FindsNoWayIntoAClosedRoom) {
  // The gap closed: the east half cannot be reached.
  grid.Raise(Box({9.5f, 16.0f}, {10.5f, 20.0f}), 0.4f, NavigationGrid::kBlocked);
  EXPECT_TRUE(grid.FindPath({5.0f, 5.0f}, {15.0f, 5.0f}, 0.3f).empty());
  // A door is dear, not closed: the way goes through it.
  grid.Paint(Box({9.0f, 4.0f}, {11.0f, 6.0f}), 20.0f);
  EXPECT_FALSE(grid.FindPath({5.0f, 5.0f}, {15.0f, 5.0f}, 0.3f).empty());
}

TEST_F(NavigationGridTest, PrefersTheCheaperGroundWhenItIsNotMuchLonger) {
  NavigationGrid field({0.0f, 0.0f}, {20.0f, 20.0f}, 0.5f, 3.0f);
  // A road that bends: along the south edge, then north along the east edge.
  field.Paint(Box({0.0f, 0.0f}, {20.0f, 2.0f}), 1.0f);
  field.Paint(Box({18.0f, 0.0f}, {20.0f, 20.0f}), 1.0f);
  std::vector<glm::vec2> path = field.FindPath({1.0f, 1.0f}, {19.0f, 19.0f}, 0.3f);
  ASSERT_FALSE(path.empty());
  for (glm::vec2 p : path) EXPECT_EQ(field.CostAt(p), 1.0f) << "left the road at " << p.x << ", " << p.y;
}

TEST(NavigationGrid, StartInsideAnObstacleLeavesByTheNearestFreeCell) {
  NavigationGrid grid({0.0f, 0.0f}, {10.0f, 10.0f}, 0.5f);
  grid.Raise(Box({2.0f, 2.0f}, {4.0f, 4.0f}), 0.5f, NavigationGrid::kBlocked);
  std::vector<glm::vec2> path = grid.FindPath({3.0f, 3.0f}, {8.0f, 8.0f}, 0.3f);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(glm::length(path.back() - glm::vec2(8.0f, 8.0f)), 0.0f, 0.5f);
  // A goal off the map has no way to it.
  EXPECT_TRUE(grid.FindPath({8.0f, 8.0f}, {30.0f, 8.0f}, 0.3f).empty());
}

}  // namespace
}  // namespace game::test
