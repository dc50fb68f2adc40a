/*
 * Checks how work passes between threads. Jobs posted to the main-thread queue wait until the
 * harness steps a frame, while jobs given to the shared pool run on its workers, and an index loop
 * can run on its caller as well. A worker hands a result back by posting a job, which the next
 * step runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

#include "engine/app/SystemInfo.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "engine/testing/EngineHarness.h"

using engine::MainThreadQueue;

TEST(MainThreadQueue, DrainsInOrderAtFrameBeginAndDefersPostsMadeMeanwhile) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  std::vector<std::string> ran;
  MainThreadQueue::post([&] { ran.push_back("a"); });
  // A job posted while the queue drains waits for the next drain, so its entry is missing after
  // the first step and comes last after the second.
  MainThreadQueue::post([&] {
    ran.push_back("b");
    MainThreadQueue::post([&] { ran.push_back("posted-during-drain"); });
  });
  // The exception is logged and does not end the drain: "c", queued behind this job, still runs in
  // the same step.
  MainThreadQueue::post([] { throw std::runtime_error("job failed"); });
  MainThreadQueue::post([&] { ran.push_back("c"); });
  harness.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(engine::Log::contains("job failed", engine::LogLevel::Exception));
  harness.step();
  EXPECT_EQ(ran.back(), "posted-during-drain");
}

TEST(MainThreadQueue, WorkerResultsComeBackOnTheMainThread) {
  engine::testing::EngineHarness harness;
  EXPECT_TRUE(MainThreadQueue::isMainThread());
  bool onMain = false;
  auto done = engine::WorkerPool::shared().submit([&] {
    bool worker = !MainThreadQueue::isMainThread();
    MainThreadQueue::post([&] { onMain = MainThreadQueue::isMainThread(); });
    return worker;
  });
  // The time limit turns a stuck pool into a failure instead of a hang.
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(done.get());
  // The worker posts before it returns, so the job is already queued here and waits just for a
  // step.
  EXPECT_FALSE(onMain);
  harness.step();
  EXPECT_TRUE(onMain);
}

TEST(WorkerPool, SizedFromProcessorsAndPropagatesExceptions) {
  EXPECT_GE(engine::SystemInfo::processorCount(), 1);
  // One processor is left out of the count, but at least one worker remains: 8 processors give 7
  // workers and 1 processor gives 1.
  EXPECT_EQ(engine::WorkerPool::shared().threadCount(),
            std::max(1, engine::SystemInfo::processorCount() - 1));
  auto failing = engine::WorkerPool::shared().submit([]() -> int { throw std::runtime_error("worker"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(WorkerPool, RunIndicesRunsEachIndexOnceForAnyThreadCount) {
  struct Case {
    int count;
    int threads;
  };
  // Count first, then threads: no indices, one thread, more indices than threads, and more threads
  // than indices.
  const Case cases[] = {{0, 4}, {1, 1}, {7, 1}, {7, 3}, {100, 8}, {3, 64}};
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> runs(static_cast<size_t>(c.count));
    engine::WorkerPool::shared().runIndices(c.count, c.threads,
                                            [&](int i) { ++runs[static_cast<size_t>(i)]; });
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << c.count << " on " << c.threads << ", index " << i;
  }
}

// The caller must not wait for helpers that never got a thread.
TEST(WorkerPool, RunIndicesFinishesOnTheCallerWhileEveryWorkerIsBusy) {
  engine::WorkerPool& pool = engine::WorkerPool::shared();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::future<void>> blockers;
  // One blocker per worker fills the pool until release is set. Each lambda holds its own copy of
  // the shared future, so all of them can wait on one promise.
  for (int i = 0; i < pool.threadCount(); ++i)
    blockers.push_back(pool.submit([released] { released.wait(); }));
  std::atomic<int> sum{0};
  pool.runIndices(50, 8, [&](int i) { sum += i; });
  EXPECT_EQ(sum.load(), 49 * 50 / 2);
  // This must precede the get calls below, which would otherwise wait for ever on the blocked
  // jobs.
  release.set_value();
  for (auto& b : blockers) b.get();
}

TEST(WorkerPool, RunIndicesRethrowsABodysErrorAfterTheRest) {
  std::atomic<int> ran{0};
  EXPECT_THROW(engine::WorkerPool::shared().runIndices(20, 4,
                                                       [&](int i) {
                                                         ++ran;
                                                         // The throw comes after the increment, so index 3 is
                                                         // counted too and the total is the full 20.
                                                         if (i == 3) throw std::runtime_error("index 3");
                                                       }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 20);
}
