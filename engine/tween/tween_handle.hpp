#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/field_traits.hpp"
#include "engine/tween/ease.hpp"

namespace fc {

class Tweens;

// How a tween repeats: once, restarting from the start value at every run (clamp), or there and back.
enum class TweenLoop : uint8_t { once, clamp, pingPong };

template <>
struct EnumNames<TweenLoop> {
  static constexpr const char* names[] = {"once", "clamp", "pingPong"};
};

// Names one running tween or delayed call. Modifiers are set on it in the frame the tween was started,
// before its first step; they do nothing once the tween has ended or was cancelled, so a handle may be
// kept and used safely for as long as the engine lives.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}

  // 0 for the handle of a tween that was never started (no engine, no target).
  uint64_t id() const { return id_; }
  // True while the tween waits for its delay or runs.
  bool IsRunning() const;

  // Seconds to wait before the first step, on the tween's own clock (scaled or real).
  TweenHandle& SetDelay(float seconds);
  // The default is Ease::linear.
  TweenHandle& SetEase(Ease ease);
  // An explicit start value; without one the start is read from the target when the tween starts.
  // Rotations take Euler angles in degrees; colors take RGBA.
  TweenHandle& SetFrom(float value);
  TweenHandle& SetFrom(glm::vec3 value);
  TweenHandle& SetFrom(glm::vec4 value);
  // n cycles there and back (each leg lasts the tween's time); 0 runs without end.
  TweenHandle& SetLoopPingPong(int cycles = 0);
  // n runs, each restarting from the start value; 0 runs without end.
  TweenHandle& SetLoopClamp(int runs = 0);
  // A loop type without a count runs without end; SetLoopCount gives it one afterwards.
  TweenHandle& SetLoopType(TweenLoop loop);
  TweenHandle& SetLoopCount(int count);
  // Called once when the tween ends by itself: never for an endless loop, a cancelled tween, or one
  // whose target was destroyed.
  TweenHandle& SetOnComplete(std::function<void()> action);
  // Called after every step with the eased progress (0 at the start value, 1 at the target).
  TweenHandle& SetOnUpdate(std::function<void(float)> action);
  // Runs on real time, so that it goes on while the game is paused by a tiny time scale.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);

  // Drops the tween where it stands; its completion action does not run.
  void Cancel();

 private:
  Tweens* tweens_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace fc
