#include "engine/render/frame_signature.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace fc::test {
namespace {

constexpr float kStep = 1e-3f;

// Plays `frames` frames of values that `at(frame, i)` gives, drawing a frame only when it would not look
// like the last one drawn, as the renderer does; returns how many were drawn after the first.
int Redraws(int frames, int values, float (*at)(int frame, int i)) {
  FrameSignature drawn;
  FrameSignature now;
  int redraws = 0;
  for (int f = 0; f < frames; ++f) {
    now.Clear();
    now.Mix(uint64_t{7});
    for (int i = 0; i < values; ++i) now.Mix(at(f, i), kStep);
    if (f > 0 && now.LooksLike(drawn)) continue;
    if (f > 0) ++redraws;
    std::swap(drawn, now);
  }
  return redraws;
}

TEST(FrameSignatureTest, AWorldThatCreepsIsDrawnAgainOnlyOnceItHasMovedAStepSinceItWasDrawn) {
  struct Case {
    const char* what;
    float (*at)(int frame, int i);
    int most;  // redraws in 100 frames
  };
  const Case cases[] = {
      // A paused world's cars creep a hundredth of a step a frame, each from its own place: rounded
      // each frame on its own, one of them crossed a step's edge nearly every frame.
      {"two hundred values creeping from scattered places",
       [](int f, int i) { return (static_cast<float>(i) * 0.37f + static_cast<float>(f) * 0.01f) * kStep; },
       1},
      {"a value trembling on a step's edge",
       [](int f, int) { return (0.5f + (f % 2 ? 1e-3f : -1e-3f)) * kStep; }, 0},
      {"a value still", [](int, int) { return 0.25f * kStep; }, 0},
  };
  for (const Case& c : cases) EXPECT_LE(Redraws(100, 200, c.at), c.most) << c.what;
  // Moving a step in ten frames, the picture follows ten times in a hundred frames.
  EXPECT_EQ(Redraws(101, 3, [](int f, int) { return static_cast<float>(f) * 0.1001f * kStep; }), 10);
}

TEST(FrameSignatureTest, ExactPartsAndTheNumberOfValuesMustMatch) {
  FrameSignature a;
  a.Mix(uint64_t{1});
  a.Mix(0.0f, kStep);
  FrameSignature other = a;
  other.Mix(uint64_t{2});
  EXPECT_FALSE(other.LooksLike(a)) << "an exact part differs";
  FrameSignature more = a;
  more.Mix(0.0f, kStep);
  EXPECT_FALSE(more.LooksLike(a)) << "one more value";
  FrameSignature broken;
  broken.Mix(uint64_t{1});
  broken.Mix(std::numeric_limits<float>::quiet_NaN(), kStep);
  EXPECT_FALSE(broken.LooksLike(broken)) << "a NaN is drawn, never taken for the last picture";
  EXPECT_TRUE(a.LooksLike(a));
}

}  // namespace
}  // namespace fc::test
