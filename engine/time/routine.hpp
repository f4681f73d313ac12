#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine.hpp"

namespace fc {

// What a suspended routine waits for.
enum class RoutineWait { None, GameSeconds, RealSeconds, NextFrame, NextPhysicsStep };

// A resumable routine: a C++20 coroutine that a component starts and that waits with
//   co_await Seconds{0.5};  co_await RealSeconds{1};  co_await NextFrame{};  co_await NextPhysicsStep{};
// It runs at once up to its first wait. It belongs to the starting component's object and ends when
// that object is deactivated or destroyed.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;          // for the seconds waits: the game or real time to resume at
    int64_t suspendedFrame = 0;  // for NextFrame: resume in a later frame than this

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code does not throw; an escaping exception is a programming error.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame over to whoever runs it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Waits that many seconds of game time (frozen while the game is paused).
struct Seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits that many seconds of real time, whatever the time scale.
struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the per-frame steps of the next frame have run.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for the next fixed physics step.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextPhysicsStep; }
  void await_resume() const noexcept {}
};

}  // namespace fc
