#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.hpp"

namespace fc {

class Component;

// Timed calls on game time, each owned by a component: once after a delay, or repeating. Kept in one
// queue ordered by due time, so ten thousand pending calls cost one look at the front per frame.
class Scheduler {
 public:
  void Schedule(Component& owner, std::function<void()> action, double due, double interval);
  void CancelAll(const Component& owner);
  bool HasPending(const Component& owner) const;
  size_t pendingCount() const { return queue_.size(); }

  // Runs every call due at game time `now`, in due order; calls scheduled while running wait for the
  // next frame even if already due.
  void Run(double now);
  void ForgetOwner(const Component& owner);

 private:
  struct Entry {
    double due;
    uint64_t sequence;
    double interval;  // 0 for a single call
    ObjectHandle owner;
    uint32_t epoch;
    std::function<void()> action;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };
  struct OwnerState {
    uint32_t epoch = 0;
    int pending = 0;
  };
  static uint64_t Key(ObjectHandle h) { return (uint64_t{h.generation} << 32) | h.index; }

  std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
  std::unordered_map<uint64_t, OwnerState> owners_;
  uint64_t nextSequence_ = 0;
};

}  // namespace fc
