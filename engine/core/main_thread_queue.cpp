#include "engine/core/main_thread_queue.hpp"

namespace fc {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(pending_);
  }
  // Outside the lock: an action may post again, or take a lock that another thread holds while posting.
  for (auto& action : batch) action();
}

std::size_t MainThreadQueue::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace fc
