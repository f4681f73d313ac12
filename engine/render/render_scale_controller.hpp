#pragma once

namespace fc {

// Chooses the share of the screen's resolution that the 3D view is drawn at, frame by frame, from how
// long the frames took against the frame rate's budget: a machine that cannot hold the rate draws fewer
// pixels until it can, and one with time to spare goes back up to the ceiling. The UI is not scaled.
class RenderScaleController {
 public:
  // The scale never goes below `floor` nor above `ceiling` (both 0.25..1).
  void SetRange(float floor, float ceiling);
  float floor() const { return floor_; }
  float ceiling() const { return ceiling_; }
  // Off: the scale stays at the ceiling.
  void SetAdaptive(bool adaptive);

  // One frame's busy time (its work, without any wait for the frame cap) against the budget of one
  // frame at the target rate, both in seconds. Returns the scale for the next frame.
  float Update(double busySeconds, double budgetSeconds);
  float scale() const { return scale_; }

  // Frames whose mean load decides each change.
  static constexpr int kSettleFrames = 15;

 private:
  float floor_ = 0.5f;
  float ceiling_ = 1.0f;
  float scale_ = 1.0f;
  bool adaptive_ = true;
  // The busy shares of the budget summed over the frames of the current window.
  double windowLoad_ = 0.0;
  int windowFrames_ = 0;
};

}  // namespace fc
