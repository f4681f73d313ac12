/*
 * Checks the easing curves as plain functions from progress to eased value, with no engine
 * involved. One test walks the whole enum for the end points, and the others sample chosen curves
 * for exact values, symmetry and overshoot. The last one covers the names by which data selects a
 * curve. EnumNames<Ease>::names is indexed by enumerator value, so both must keep the same order.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace fc {
namespace {

// Relies on spring being the last enumerator and on the values running from 0 without gaps.
constexpr int kCurveCount = static_cast<int>(Ease::spring) + 1;

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsOnOne) {
  // Stops the test before the loop indexes the names. An enumerator added after spring, with its
  // name, also fails here until kCurveCount follows.
  ASSERT_EQ(std::size(EnumNames<Ease>::names), static_cast<size_t>(kCurveCount));
  for (int i = 0; i < kCurveCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(EnumNames<Ease>::names[i]);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f);
    // Progress outside the run is held at the ends.
    EXPECT_NEAR(EaseValue(ease, -0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(ease, 1.5f), 1.0f, 1e-5f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // In-out curves read 0.5 at half time whatever their shape, so they are sampled at 0.25, where
  // easeInOutCubic gives 4 * 0.25^3 = 0.0625. An in curve and its out curve mirror each other,
  // in(t) = 1 - out(1 - t): easeInElastic at 0.9 is 1 - 1.25 = -0.25.
  const Case cases[] = {
      {Ease::linear, 0.25f, 0.25f},
      {Ease::easeInQuad, 0.5f, 0.25f},
      {Ease::easeOutQuad, 0.5f, 0.75f},
      {Ease::easeInCubic, 0.5f, 0.125f},
      {Ease::easeOutCubic, 0.5f, 0.875f},
      {Ease::easeInQuart, 0.5f, 0.0625f},
      {Ease::easeInQuint, 0.5f, 0.03125f},
      {Ease::easeOutQuint, 0.5f, 0.96875f},
      {Ease::easeInOutCubic, 0.25f, 0.0625f},
      {Ease::easeInSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::easeOutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::easeInOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) * 0.5f},
      {Ease::easeInExpo, 0.5f, 0.03125f},
      {Ease::easeOutExpo, 0.5f, 0.96875f},
      {Ease::easeInCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::easeOutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::easeOutBounce, 0.5f, 0.765625f},
      {Ease::easeInBounce, 0.5f, 0.234375f},
      {Ease::easeInBack, 0.5f, -0.0876975f},
      {Ease::easeOutBack, 0.5f, 1.0876975f},
      {Ease::easeOutElastic, 0.1f, 1.25f},
      {Ease::easeInElastic, 0.9f, -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumNames<Ease>::names[static_cast<int>(c.ease)]) + " at " +
                 std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
  }
}

// For easeInOutCubic, 0.3 gives 4 * 0.027 = 0.108 and 0.7 gives 0.892, which add up to 1.
TEST(EaseTest, SymmetricCurvesPassTheMiddleAtHalfTime) {
  for (Ease ease : {Ease::linear, Ease::easeInOutQuad, Ease::easeInOutCubic, Ease::easeInOutQuart,
                    Ease::easeInOutQuint, Ease::easeInOutSine, Ease::easeInOutExpo, Ease::easeInOutCirc,
                    Ease::easeInOutBounce, Ease::easeInOutBack, Ease::easeInOutElastic}) {
    SCOPED_TRACE(EnumNames<Ease>::names[static_cast<int>(ease)]);
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f);
    // Point symmetry about the middle: what the first half gains, the second half mirrors.
    EXPECT_NEAR(EaseValue(ease, 0.3f) + EaseValue(ease, 0.7f), 1.0f, 1e-4f);
  }
}

TEST(EaseTest, BackElasticAndSpringOvershoot) {
  auto extremes = [](Ease ease) {
    // Starting from the range [0, 1] means that only an overshoot moves either bound; a curve that
    // stays inside returns exactly 0 and 1.
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
      float v = EaseValue(ease, static_cast<float>(i) / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return std::pair{low, high};
  };
  // Back swings about 10% past its end.
  EXPECT_NEAR(extremes(Ease::easeOutBack).second, 1.1f, 0.01f);
  EXPECT_NEAR(extremes(Ease::easeInBack).first, -0.1f, 0.01f);
  EXPECT_GT(extremes(Ease::easeOutElastic).second, 1.2f);
  EXPECT_LT(extremes(Ease::easeInElastic).first, -0.2f);
  EXPECT_LT(extremes(Ease::easeInOutBack).first, -0.05f);
  EXPECT_GT(extremes(Ease::easeInOutBack).second, 1.05f);
  EXPECT_GT(extremes(Ease::spring).second, 1.0f);
  // The plain power and sine curves never leave [0, 1].
  for (Ease ease : {Ease::easeInQuad, Ease::easeOutQuint, Ease::easeInOutSine, Ease::easeOutBounce}) {
    auto [low, high] = extremes(ease);
    EXPECT_GE(low, -1e-6f);
    EXPECT_LE(high, 1.0f + 1e-6f);
  }
}

TEST(EaseTest, DataNamesTheCurves) {
  // Starts on a curve other than the one read, so the check below fails if nothing is written.
  Ease ease = Ease::linear;
  ASSERT_TRUE(FieldTraits<Ease>::FromValue(ease, Value(std::string("easeInOutSine"))));
  EXPECT_EQ(ease, Ease::easeInOutSine);
  ASSERT_TRUE(FieldTraits<Ease>::FromValue(ease, Value(std::string("spring"))));
  EXPECT_EQ(ease, Ease::spring);
  EXPECT_FALSE(FieldTraits<Ease>::FromValue(ease, Value(std::string("easeSideways"))));
  Value named = FieldTraits<Ease>::ToValue(Ease::easeOutElastic);
  ASSERT_NE(named.Get<std::string>(), nullptr);
  EXPECT_EQ(*named.Get<std::string>(), "easeOutElastic");
}

}  // namespace
}  // namespace fc
