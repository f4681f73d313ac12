#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fc {
namespace {

std::vector<int> Draw(Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000000));
  return out;
}

// A part of the game with a stream of its own may draw as much as it likes: the main sequence, and
// every other stream, give the same numbers under the same seed.
TEST(RandomTest, StreamsLeaveTheMainSequenceAndEachOtherAlone) {
  Random plain(7);
  const std::vector<int> expected = Draw(plain, 20);
  const std::vector<int> expectedOther = Draw(Random(7).Stream("other"), 20);

  Random busy(7);
  Draw(busy.Stream("traffic"), 500);
  EXPECT_EQ(Draw(busy, 20), expected);
  EXPECT_EQ(Draw(busy.Stream("other"), 20), expectedOther);
  EXPECT_NE(Draw(busy.Stream("traffic"), 20), Draw(busy.Stream("other"), 20)) << "streams differ by name";
}

TEST(RandomTest, SeedingRestartsEveryStream) {
  Random r(3);
  Random& stream = r.Stream("traffic");
  const std::vector<int> first = Draw(stream, 10);
  r.Seed(3);
  EXPECT_EQ(Draw(stream, 10), first) << "the same seed, the same stream";
  r.Seed(4);
  EXPECT_NE(Draw(stream, 10), first);
  EXPECT_EQ(&r.Stream("traffic"), &stream);
}

}  // namespace
}  // namespace fc
