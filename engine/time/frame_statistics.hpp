#pragma once

#include <cstddef>
#include <vector>

namespace fc {

// The frame times of a run and what players feel of them: the median frame rate, the "1% low" (the
// rate of the frame that only one frame in a hundred is slower than) and the worst frame.
class FrameStatistics {
 public:
  // One frame of `seconds` of real time; frames of zero or less are not frames and are left out.
  void Add(double seconds);
  void Clear() { frames_.clear(); }

  size_t frameCount() const { return frames_.size(); }
  double totalSeconds() const;
  // Frames per second; 0 without frames.
  double medianFps() const;
  double onePercentLowFps() const;
  // Seconds of the slowest frame; 0 without frames.
  double worstFrameSeconds() const;
  // The frame time that `fraction` (0..1) of the frames do not exceed, nearest rank.
  double PercentileSeconds(double fraction) const;

 private:
  std::vector<double> frames_;
};

}  // namespace fc
