#include "engine/time/routine_runner.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"

namespace fc {

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = RoutineWait::GameSeconds;
  h.promise().until = Runtime::Current()->time().time() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = RoutineWait::RealSeconds;
  h.promise().until = Runtime::Current()->time().unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = RoutineWait::NextFrame;
  // Between frames the next frame to run is the one counted now; inside a frame it is the one after.
  const Time& time = Runtime::Current()->time();
  h.promise().suspendedFrame = static_cast<int64_t>(time.frameCount()) - (time.inFrame() ? 0 : 1);
}

RoutineRunner::~RoutineRunner() {
  for (Running& r : running_)
    if (r.handle) r.handle.destroy();
}

void RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  // A routine started on an inactive object ends at once, as it could never be resumed.
  if (!owner.gameObject().activeInHierarchy()) {
    h.destroy();
    return;
  }
  running_.push_back(Running{h, owner.handle(), owner.gameObject().handle()});
  Resume(running_.back());
  Sweep();
}

void RoutineRunner::Resume(Running& r) {
  // The vector may grow while the routine runs (it may start others), so work on a copy of the handle.
  Routine::Handle h = r.handle;
  size_t index = static_cast<size_t>(&r - running_.data());
  h.promise().wait = RoutineWait::None;
  ++depth_;
  h.resume();
  --depth_;
  if (h.done()) running_[index].stopped = true;
}

void RoutineRunner::StopAllOf(const GameObject& object) {
  for (Running& r : running_)
    if (r.object == object.handle()) r.stopped = true;
  Sweep();
}

void RoutineRunner::StopAllOf(const Component& owner) {
  for (Running& r : running_)
    if (r.owner == owner.handle()) r.stopped = true;
  Sweep();
}

void RoutineRunner::StopAll() {
  for (Running& r : running_) r.stopped = true;
  Sweep();
}

void RoutineRunner::Sweep() {
  if (depth_ > 0) return;
  std::erase_if(running_, [](Running& r) {
    if (!r.stopped && Object::Resolve(r.owner)) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

void RoutineRunner::ResumeFrame(const Time& time) {
  // Only routines that were running when this pass began; ones started during it wait their turn.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = running_[i];
    if (r.stopped || !Object::Resolve(r.owner)) continue;
    const auto& p = r.handle.promise();
    bool due = false;
    switch (p.wait) {
      case RoutineWait::GameSeconds:
        due = time.time() >= p.until;
        break;
      case RoutineWait::RealSeconds:
        due = time.unscaledTime() >= p.until;
        break;
      case RoutineWait::NextFrame:
        due = static_cast<int64_t>(time.frameCount()) > p.suspendedFrame;
        break;
      default:
        break;
    }
    if (due) Resume(running_[i]);
  }
  Sweep();
}

void RoutineRunner::ResumePhysicsStep() {
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = running_[i];
    if (r.stopped || !Object::Resolve(r.owner)) continue;
    if (r.handle.promise().wait == RoutineWait::NextPhysicsStep) Resume(running_[i]);
  }
  Sweep();
}

size_t RoutineRunner::runningCount() const {
  size_t n = 0;
  for (const Running& r : running_)
    if (!r.stopped) ++n;
  return n;
}

}  // namespace fc
