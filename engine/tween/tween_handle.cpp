/*
 * Passes a handle's modifiers on to the tween record its id names. Each call looks the record up
 * afresh, because records live in a growing array whose slots are reused, so no pointer is kept.
 * When the handle is empty or the tween is over, the lookup fails, nothing changes and the setters
 * still return the handle for chaining.
 */
#include "engine/tween/tween_handle.hpp"

#include "engine/tween/tweens.hpp"

namespace fc {

bool TweenHandle::IsRunning() const {
  return tweens_ && tweens_->Find(id_);
}

// The comparison is false for NaN as well as for negative numbers, so both become no delay.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetFrom(float value) {
  if (tweens_) tweens_->SetFrom(id_, glm::vec4(value, 0.0f, 0.0f, 0.0f), 1);
  return *this;
}

// The last argument is the number of components given; it lets a color tween tell RGB from RGBA.
TweenHandle& TweenHandle::SetFrom(glm::vec3 value) {
  if (tweens_) tweens_->SetFrom(id_, glm::vec4(value, 0.0f), 3);
  return *this;
}

TweenHandle& TweenHandle::SetFrom(glm::vec4 value) {
  if (tweens_) tweens_->SetFrom(id_, value, 4);
  return *this;
}

TweenHandle& TweenHandle::SetLoopPingPong(int cycles) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) {
    r->loop = TweenLoop::pingPong;
    r->loopCount = cycles;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoopClamp(int runs) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) {
    r->loop = TweenLoop::clamp;
    r->loopCount = runs;
  }
  return *this;
}

// Overwrites the count, so an earlier SetLoopCount is lost: a count of 3 followed by clamp here
// runs without end.
TweenHandle& TweenHandle::SetLoopType(TweenLoop loop) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) {
    r->loop = loop;
    r->loopCount = loop == TweenLoop::once ? 1 : 0;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoopCount(int count) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) {
    // A count on a tween with no loop type restarts it that many times, as a restart loop would.
    if (r->loop == TweenLoop::once && count != 1) r->loop = TweenLoop::clamp;
    r->loopCount = count;
  }
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> action) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) tweens_->ActionsOf(*r).complete = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> action) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) tweens_->ActionsOf(*r).update = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) r->ignoreTimeScale = ignore;
  return *this;
}

void TweenHandle::Cancel() {
  if (auto* r = tweens_ ? tweens_->Find(id_) : nullptr) tweens_->Kill(*r);
}

}  // namespace fc
