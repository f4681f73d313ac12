/*
 * Collects the positive frame times of a run and reports rates and percentiles from them. Each
 * query works anew from the unsorted list, so frames may be added between queries.
 */
#include "engine/time/frame_statistics.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fc {

void FrameStatistics::Add(double seconds) {
  // NaN fails this comparison too, so it can't reach the sort, whose ordering it would break.
  if (seconds > 0.0) frames_.push_back(seconds);
}

double FrameStatistics::totalSeconds() const {
  return std::accumulate(frames_.begin(), frames_.end(), 0.0);
}

double FrameStatistics::PercentileSeconds(double fraction) const {
  if (frames_.empty()) return 0.0;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least `fraction` of the frames are at or under.
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
  // Ranks start at 1, indexes at 0: five frames at fraction 0.5 give rank 3, index 2. Fraction 0
  // gives rank 0 and takes the fastest frame.
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

double FrameStatistics::medianFps() const {
  const double median = PercentileSeconds(0.5);
  return median > 0.0 ? 1.0 / median : 0.0;
}

double FrameStatistics::onePercentLowFps() const {
  const double slow = PercentileSeconds(0.99);
  return slow > 0.0 ? 1.0 / slow : 0.0;
}

double FrameStatistics::worstFrameSeconds() const {
  return frames_.empty() ? 0.0 : *std::max_element(frames_.begin(), frames_.end());
}

}  // namespace fc
