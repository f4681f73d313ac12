#include "engine/render/render_scale_controller.hpp"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

constexpr float kLowest = 0.25f;
// Above this share of the budget the frame rate is about to be missed; below the lower one there is
// room for more pixels.
constexpr double kTooBusy = 0.95;
constexpr double kRoomToSpare = 0.6;
constexpr float kStepUp = 0.05f;

}  // namespace

void RenderScaleController::SetRange(float floor, float ceiling) {
  ceiling_ = std::clamp(ceiling, kLowest, 1.0f);
  floor_ = std::clamp(floor, kLowest, ceiling_);
  scale_ = adaptive_ ? std::clamp(scale_, floor_, ceiling_) : ceiling_;
}

void RenderScaleController::SetAdaptive(bool adaptive) {
  adaptive_ = adaptive;
  if (!adaptive_) scale_ = ceiling_;
}

float RenderScaleController::Update(double busySeconds, double budgetSeconds) {
  if (!adaptive_ || budgetSeconds <= 0.0 || busySeconds < 0.0) return scale_;
  // Decided on the mean of a window of frames, so that one slow frame does not make the picture jump.
  windowLoad_ += busySeconds / budgetSeconds;
  if (++windowFrames_ < kSettleFrames) return scale_;
  const double load = windowLoad_ / windowFrames_;
  windowLoad_ = 0.0;
  windowFrames_ = 0;
  float next = scale_;
  if (load > kTooBusy) {
    // Pixels cost about the square of the scale; aim at 85% of the budget.
    next = scale_ * static_cast<float>(std::sqrt(0.85 / load));
  } else if (load < kRoomToSpare) {
    next = scale_ + kStepUp;
  }
  scale_ = std::clamp(next, floor_, ceiling_);
  return scale_;
}

}  // namespace fc
