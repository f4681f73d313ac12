#include "engine/services/notification_thread.hpp"

namespace fc {

NotificationThread::~NotificationThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void NotificationThread::Send(std::vector<std::function<void()>> notifications) {
  if (notifications.empty()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser page without workers has one thread, and the ad scripts there notify on it: the batch
  // runs at once, in order, as the networks' main-thread mode runs it.
  for (auto& n : notifications) n();
#else
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& n : notifications) queue_.push_back(std::move(n));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
#endif
}

void NotificationThread::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::thread::id NotificationThread::id() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return thread_.get_id();
}

void NotificationThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty() && stop_) return;
    std::vector<std::function<void()>> batch;
    batch.swap(queue_);
    busy_ = true;
    lock.unlock();
    // Outside the lock: a notification may post to the main thread or call back into the network.
    for (auto& n : batch) n();
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace fc
