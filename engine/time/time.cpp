#include "engine/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace fc {

void Time::BeginFrame(double realDelta) {
  if (!(realDelta >= 0.0)) realDelta = 0.0;
  unscaledDeltaTime_ = std::min(realDelta, maximumDeltaTime);
  unscaledTime_ += realDelta;
  deltaTime_ = paused_ ? 0.0 : unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  stepsThisFrame_ = 0;
  inFrame_ = true;
}

int Time::maxPhysicsStepsPerFrame() const {
  return static_cast<int>(std::ceil(maximumDeltaTime / kFixedDeltaTime));
}

bool Time::NextPhysicsStep() {
  // A small tolerance keeps a run of exact 0.02 s frames from losing a step to rounding.
  if (fixedTime_ + kFixedDeltaTime > time_ + 1e-9) {
    inPhysicsStep_ = false;
    return false;
  }
  if (stepsThisFrame_ >= maxPhysicsStepsPerFrame()) {
    // Too far behind: drop the backlog rather than spiral, the game slows down instead.
    fixedTime_ = time_;
    inPhysicsStep_ = false;
    return false;
  }
  fixedTime_ += kFixedDeltaTime;
  ++stepsThisFrame_;
  inPhysicsStep_ = true;
  return true;
}

}  // namespace fc
