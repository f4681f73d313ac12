/*
 * Checks that MainThreadQueue stores work posted from a worker thread and runs it in posting order
 * on the thread that calls RunPending, one batch per call.
 */
#include "engine/core/main_thread_queue.hpp"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace fc {
namespace {

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::vector<bool> onMain;
  std::thread worker([&] {
    EXPECT_FALSE(queue.IsMainThread());
    for (int i = 0; i < 100; ++i)
      queue.Post([&, i] {
        ran.push_back(i);
        onMain.push_back(queue.IsMainThread());
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread asks";
  EXPECT_EQ(queue.pendingCount(), 100u);
  queue.RunPending();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  for (bool b : onMain) EXPECT_TRUE(b);
}

TEST(MainThreadQueueTest, WorkPostedWhileRunningWaitsForTheNextRun) {
  MainThreadQueue queue;
  int runs = 0;
  // The function posts itself again each time it runs, so RunPending must leave newly posted work
  // for its next call or it would never return.
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  queue.RunPending();
  EXPECT_EQ(runs, 1);
  queue.RunPending();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace fc
