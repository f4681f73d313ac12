/*
 * Queues timed calls by due time and runs those that have come due. Each entry carries its owner's
 * epoch from the moment of scheduling, and Run drops an entry whose epoch no longer matches.
 */
#include "engine/time/scheduler.hpp"

#include "engine/scene/component.hpp"

namespace fc {

void Scheduler::Schedule(Component& owner, std::function<void()> action, double due, double interval) {
  OwnerState& state = owners_[Key(owner.handle())];
  ++state.pending;
  queue_.push(Entry{due, nextSequence_++, interval, owner.handle(), state.epoch, std::move(action)});
}

void Scheduler::CancelAll(const Component& owner) {
  auto it = owners_.find(Key(owner.handle()));
  if (it == owners_.end()) return;
  // Cancelled entries stay queued until they come due; the raised epoch marks them stale.
  ++it->second.epoch;
  it->second.pending = 0;
}

bool Scheduler::HasPending(const Component& owner) const {
  auto it = owners_.find(Key(owner.handle()));
  return it != owners_.end() && it->second.pending > 0;
}

void Scheduler::ForgetOwner(const Component& owner) {
  owners_.erase(Key(owner.handle()));
}

void Scheduler::Run(double now) {
  const uint64_t lastSequence = nextSequence_;
  while (!queue_.empty() && queue_.top().due <= now && queue_.top().sequence < lastSequence) {
    Entry entry = queue_.top();
    queue_.pop();
    auto state = owners_.find(Key(entry.owner));
    // Cancelled calls and calls of destroyed owners fall out here.
    if (state == owners_.end() || state->second.epoch != entry.epoch || !Object::Resolve(entry.owner))
      continue;
    if (entry.interval > 0.0) {
      Entry again = entry;
      // Counted from the due time, not from now, so repeats don't drift: due 1.0, interval 0.5,
      // run at 1.02, next at 1.5.
      again.due = entry.due + entry.interval;
      again.sequence = nextSequence_++;
      queue_.push(std::move(again));
    } else {
      --state->second.pending;
    }
    // Runs last, so an action that cancels its owner also catches the repeat just queued.
    entry.action();
  }
}

}  // namespace fc
