#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fc {

// Hands work from other threads (an ad network's notifications, a platform callback) to the engine's
// main thread, where all game code runs. Post is safe from any thread; RunPending runs on the main
// thread at one fixed point of the frame (docs/frame-order.md), in the order the actions were posted.
class MainThreadQueue {
 public:
  // The thread that constructs the queue is the main thread.
  MainThreadQueue();

  void Post(std::function<void()> action);
  // Runs what was posted before the call. Actions posted while it runs wait for the next call, so an
  // action that posts again cannot keep the frame from ending.
  void RunPending();

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  std::size_t pendingCount() const;

 private:
  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace fc
