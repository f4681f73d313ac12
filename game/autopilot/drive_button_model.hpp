#pragma once

#include <algorithm>

namespace game {

// How a drive button answers a finger, as a player comes to feel it: its value rises at the button's
// rate while held and falls at 5 a second once let go, between 0 and 1. Holding it on and off keeps the
// value near any share of full, the way a player feathers the steering.
class DriveButtonModel {
 public:
  explicit DriveButtonModel(float riseRate = 5.0f) : rise_(riseRate) {}

  float value() const { return value_; }
  void SetRiseRate(float rate) { rise_ = rate; }

  // Whether to hold the button through the next frame to bring its value toward `want`.
  bool WantHeld(float want, float dt) const {
    if (want <= 0.0f) return false;
    if (want >= 1.0f) return true;
    // Held when the next frame without it would fall further below than a frame with it rises above.
    const float up = std::min(1.0f, value_ + rise_ * dt);
    const float down = std::max(0.0f, value_ - kFall * dt);
    return std::abs(up - want) < std::abs(down - want);
  }
  // The next frame with the button held or not.
  void Advance(bool held, float dt) {
    value_ = std::clamp(value_ + dt * (held ? rise_ : -kFall), 0.0f, 1.0f);
  }
  void Reset() { value_ = 0.0f; }

  static constexpr float kFall = 5.0f;

 private:
  float rise_;
  float value_ = 0.0f;
};

}  // namespace game
