/*
 * Feeds known frame lengths to FrameStatistics and compares the rates it derives from them; a rate
 * is 1 / length, so 20 ms reads as 50 fps.
 */
#include "engine/time/frame_statistics.hpp"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

TEST(FrameStatisticsTest, NoFramesReadAsZero) {
  FrameStatistics s;
  s.Add(0.0);
  s.Add(-1.0);
  EXPECT_EQ(s.frameCount(), 0u);
  EXPECT_EQ(s.medianFps(), 0.0);
  EXPECT_EQ(s.onePercentLowFps(), 0.0);
  EXPECT_EQ(s.worstFrameSeconds(), 0.0);
}

TEST(FrameStatisticsTest, OneSlowFrameInAHundredSetsTheOnePercentLowOnlyWhenItIsMoreThanOne) {
  // 99 frames of 20 ms and one of 100 ms: the slow one is the 1% and not below it.
  FrameStatistics s;
  for (int i = 0; i < 99; ++i) s.Add(0.020);
  s.Add(0.100);
  EXPECT_NEAR(s.medianFps(), 50.0, 1e-9);
  EXPECT_NEAR(s.onePercentLowFps(), 50.0, 1e-9);
  EXPECT_NEAR(s.worstFrameSeconds(), 0.100, 1e-12);
  // Of 101 frames two are now slow, and the low moves to the shorter of them: 1 / 0.050 = 20 fps.
  s.Add(0.050);
  EXPECT_NEAR(s.onePercentLowFps(), 20.0, 1e-9);
  EXPECT_NEAR(s.totalSeconds(), 99 * 0.020 + 0.150, 1e-9);
}

TEST(FrameStatisticsTest, TheMedianIgnoresTheOrderOfTheFrames) {
  FrameStatistics s;
  for (double t : {0.040, 0.010, 0.030, 0.020, 0.050}) s.Add(t);
  EXPECT_NEAR(s.medianFps(), 1.0 / 0.030, 1e-9);
}

}  // namespace
}  // namespace fc::test
