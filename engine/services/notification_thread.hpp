#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fc {

// The thread on which the ad networks send their notifications, as real SDKs do. A batch handed over
// runs there while the main thread goes on with its frame; Wait blocks until it has run, so that a
// headless run sees every notification's hand-over at the same frame each time.
class NotificationThread {
 public:
  NotificationThread() = default;
  ~NotificationThread();
  NotificationThread(const NotificationThread&) = delete;
  NotificationThread& operator=(const NotificationThread&) = delete;

  // Runs the notifications in order on the notification thread (started on first use); returns at once.
  void Send(std::vector<std::function<void()>> notifications);
  // Until everything sent so far has run.
  void Wait();

  // The notification thread's id; the default id before it has started.
  std::thread::id id() const;

 private:
  void Run();

  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<std::function<void()>> queue_;
  bool busy_ = false;
  bool stop_ = false;
};

}  // namespace fc
