/*
 * Checks two dispatchers that carry actions from other threads into the main thread's frame loop
 * and run background jobs, at most eight at a time. Cases common to both reach them through a
 * small table of functions, while the later fixtures cover what differs, chiefly delays:
 * AsyncAction counts milliseconds on a steady clock, PelkLoom counts seconds of scaled game time.
 * Queued actions do not run where they are queued, so a test has to step the harness before it
 * looks at their effects. Background jobs run on wall time, so tests wait for them with a bounded
 * loop or a future.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "engine/time/Time.h"
#include "extras/AsyncAction.h"
#include "extras/PelkLoom.h"

using PelkFramework::Foundation::PelkLoom;

namespace {

// Both dispatchers have the same queue shape; the cases that differ only in the dispatcher run on each.
struct Dispatcher {
  // Serves as the test suffix and also selects the expected console output in the throwing-worker
  // case.
  std::string name;
  std::function<void(std::function<void()>)> queueNow;
  std::function<void(std::function<void()>)> runAsync;
  std::function<int()> inFlight;
};

Dispatcher asyncAction() {
  return {"AsyncAction", [](auto a) { AsyncAction::Instance()->QueueOnMainThread(std::move(a)); },
          [](auto a) { AsyncAction::Instance()->RunAsync(std::move(a)); },
          [] { return AsyncAction::Instance()->NumThreads(); }};
}
Dispatcher pelkLoom() {
  return {"PelkLoom", [](auto a) { PelkLoom::QueueOnMainThread(std::move(a)); },
          [](auto a) { PelkLoom::RunAsync(std::move(a)); }, [] { return PelkLoom::numThreads(); }};
}

// Runs work on a pool thread and blocks until it is done, so locals captured by reference stay
// alive and whatever it queued is in place before the caller goes on. The ASSERT returns from this
// helper, not from the calling test.
template <class F>
void onWorker(F work) {
  auto done = engine::WorkerPool::shared().submit(std::move(work));
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

// The parameter is a factory function rather than a finished Dispatcher; SetUp calls it once the
// engine is up.
class DispatcherThreadTest : public extras_test::EngineTest,
                             public ::testing::WithParamInterface<Dispatcher (*)()> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    d = GetParam()();
    d.inFlight();  // made on the main thread
  }
  // Steps frames until pred holds; workers run on wall time, so this waits for them.
  bool stepUntil(const std::function<bool()>& pred) {
    // The frame limit turns a job that never finishes into a failed expectation instead of a hang.
    // The predicate is asked once more at the end, so success on the last step still counts.
    for (int i = 0; i < 20000 && !pred(); ++i) {
      harness->step();
      std::this_thread::yield();
    }
    return pred();
  }
  Dispatcher d;
};

TEST_P(DispatcherThreadTest, WorkQueuedFromWorkersRunsInTheNextFrameInQueueOrder) {
  std::vector<std::string> ran;
  d.queueNow([&] { ran.push_back("main-1"); });
  // onWorker returns after the worker has queued its action, which fixes that action's place
  // between main-1 and main-2.
  onWorker([&] {
    d.queueNow(
        [&] { ran.push_back(engine::MainThreadQueue::isMainThread() ? "worker-on-main" : "off-main"); });
  });
  d.queueNow([&] {
    ran.push_back("main-2");
    // An action queued while the queue is being run waits for the next frame, so an action that
    // queues itself again cannot hold up the current one.
    d.queueNow([&] { ran.push_back("queued-while-running"); });
  });
  // Queuing from the main thread does not run the action on the spot either.
  EXPECT_TRUE(ran.empty());
  harness->step();
  EXPECT_EQ(ran, (std::vector<std::string>{"main-1", "worker-on-main", "main-2"}));
  harness->step();
  EXPECT_EQ(ran.back(), "queued-while-running");
}

TEST_P(DispatcherThreadTest, RacingCallersNeverPassTheCap) {
  std::atomic<int> highest{0}, finished{0};
  // 4 callers with 12 jobs each make 48 jobs, far more than the 8 slots, so callers compete for
  // them.
  constexpr int kCallers = 4, kEach = 12;
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        d.runAsync([&] {
          int now = d.inFlight();
          int seen = highest.load();
          // Raises the recorded maximum without a lock. A failed exchange reloads seen, so the
          // loop ends once this thread has stored its value or another has stored one at least as
          // high.
          while (now > seen && !highest.compare_exchange_weak(seen, now)) {
          }
          std::this_thread::yield();
          finished.fetch_add(1);
        });
      }
    });
  }
  // No frame is stepped while the callers run, so slots have to come free without the main
  // thread's help or this join would not return.
  for (auto& t : callers) t.join();
  // A job raises finished while it still holds its slot, so the count of jobs in flight has to
  // reach zero as well.
  ASSERT_TRUE(stepUntil([&] { return finished.load() == kCallers * kEach && d.inFlight() == 0; }));
  EXPECT_LE(highest.load(), 8);
  EXPECT_GE(highest.load(), 1);
}

TEST_P(DispatcherThreadTest, ANinthCallWaitsForOneOfEightToFinish) {
  std::promise<void> gate;
  // Each job copies the shared future, so a single set_value lets all eight go.
  std::shared_future<void> open = gate.get_future().share();
  std::atomic<int> blockedDone{0};
  for (int i = 0; i < 8; ++i) {
    d.runAsync([open, &blockedDone] {
      open.wait();
      blockedDone.fetch_add(1);
    });
  }
  // Read straight after the calls, so a slot has to be taken by the call itself and not when a
  // worker gets round to the job.
  EXPECT_EQ(d.inFlight(), 8);
  std::atomic<bool> gateOpened{false}, ninthReturned{false}, returnedBeforeGate{false};
  std::thread ninth([&] {
    d.runAsync([] {});
    returnedBeforeGate = !gateOpened.load();
    ninthReturned = true;
  });
  EXPECT_FALSE(ninthReturned.load());
  // The flag is set before the gate opens. A ninth call released by a finished job therefore finds
  // it true; in the reverse order it could return in between and be recorded as too early.
  gateOpened = true;
  gate.set_value();
  ninth.join();
  EXPECT_FALSE(returnedBeforeGate.load());
  EXPECT_TRUE(stepUntil([&] { return blockedDone.load() == 8 && d.inFlight() == 0; }));
}

TEST_P(DispatcherThreadTest, AThrowingWorkerReleasesItsSlot) {
  ::testing::internal::CaptureStdout();
  // The slot must be given back on the exception path too, otherwise the count stays at 1 and
  // stepUntil runs out of frames.
  d.runAsync([] { throw std::runtime_error("worker gave up"); });
  EXPECT_TRUE(stepUntil([&] { return d.inFlight() == 0; }));
  std::string printed = ::testing::internal::GetCapturedStdout();
  // AsyncAction writes the message to the console; PelkLoom drops it without a trace.
  EXPECT_EQ(printed.find("worker gave up") != std::string::npos, d.name == "AsyncAction");
}

INSTANTIATE_TEST_SUITE_P(Both, DispatcherThreadTest, ::testing::Values(&asyncAction, &pelkLoom),
                         [](const auto& tested) { return tested.param().name; });

class AsyncActionThreadTest : public extras_test::EngineTest {};

TEST_F(AsyncActionThreadTest, AnyNonZeroDelayWaitsOnTheSteadyClock) {
  AsyncAction* queue = AsyncAction::Instance();
  std::vector<std::string> ran;
  // Any delay other than zero takes the timed path; a negative one is already due and runs in the
  // first step.
  queue->QueueOnMainThread([&] { ran.push_back("negative"); }, -5);
  queue->QueueOnMainThread([&] { ran.push_back("100ms"); }, 100);
  const int64_t queuedAt = AsyncAction::NowMilliseconds();
  harness->step();
  EXPECT_EQ(ran, std::vector<std::string>{"negative"});
  int64_t ranAt = 0;
  while (ran.size() < 2) {
    harness->step();
    if (ran.size() == 2) ranAt = AsyncAction::NowMilliseconds();
  }
  EXPECT_GE(ranAt - queuedAt, 100);
  // The upper bound allows one frame of 1/60 s, about 16.7 ms rounded up to 17.
  EXPECT_LT(ranAt - queuedAt, 100 + 17);
}

// Both entries hold the same function and the same delay. Neither may replace the other, and
// neither may be left behind to run again in the later frames.
TEST_F(AsyncActionThreadTest, EqualDelayedItemsBothRunOnce) {
  AsyncAction* queue = AsyncAction::Instance();
  int runs = 0;
  std::function<void()> same = [&] { ++runs; };
  queue->QueueOnMainThread(same, 10);
  queue->QueueOnMainThread(same, 10);
  harness->steps(3);
  EXPECT_EQ(runs, 2);
  harness->steps(3);
  EXPECT_EQ(runs, 2);
}

TEST_F(AsyncActionThreadTest, DueTimesDoNotWrapAfterTwentyFiveDays) {
  AsyncAction* queue = AsyncAction::Instance();
  // 26 days are 2,246,400,000 ms, while a signed 32-bit count ends at 2,147,483,647. A wrapped due
  // time would look long past and run the 60-second item at once.
  harness->clock().suspend(26.0 * 24 * 3600);  // beyond 2^31 ms of uptime
  bool early = false, late = false;
  queue->QueueOnMainThread([&] { early = true; }, 1);
  queue->QueueOnMainThread([&] { late = true; }, 60'000);
  harness->steps(2);
  EXPECT_TRUE(early);
  EXPECT_FALSE(late);
}

TEST_F(AsyncActionThreadTest, AThrowingActionDropsTheRestOfItsFrame) {
  AsyncAction* queue = AsyncAction::Instance();
  std::vector<std::string> ran;
  queue->QueueOnMainThread([] { throw std::runtime_error("main action failed"); });
  queue->QueueOnMainThread([&] { ran.push_back("dropped"); });
  // This item is due at once but sits with the timed ones, so it survives the exception and runs a
  // frame later. The immediate action behind the throwing one is lost for good.
  queue->QueueOnMainThread([&] { ran.push_back("delayed"); }, -1);
  harness->step();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(engine::Log::contains("main action failed", engine::LogLevel::Exception));
  harness->step();
  EXPECT_EQ(ran, std::vector<std::string>{"delayed"});
}

class PelkLoomThreadTest : public extras_test::EngineTest {};

TEST_F(PelkLoomThreadTest, DelaysRunOnScaledGameTimeAfterImmediateWork) {
  std::vector<std::string> ran;
  PelkLoom::QueueOnMainThread([&] { ran.push_back("half-second"); }, 0.5f);
  const double queuedAt = engine::Time::timeAsDouble();
  // With the time scale at zero, two seconds of frames add no game time, so the half-second delay
  // makes no progress.
  engine::Time::setTimeScale(0.f);
  harness->runFor(2.f);
  EXPECT_TRUE(ran.empty());
  engine::Time::setTimeScale(1.f);
  double ranAt = 0;
  while (ran.empty() || ran.back() != "half-second") {
    // Clearing before each step leaves the actions of the latest frame alone in the list, which
    // makes their order within the due frame visible.
    ran.clear();
    PelkLoom::QueueOnMainThread([&] { ran.push_back("immediate"); });
    harness->step();
    ranAt = engine::Time::timeAsDouble();
  }
  // The frame that reached the due time ran the immediate action first.
  EXPECT_EQ(ran, (std::vector<std::string>{"immediate", "half-second"}));
  EXPECT_GE(ranAt - queuedAt, 0.5);
  EXPECT_LT(ranAt - queuedAt, 0.5 + 1.0 / 60 + 1e-6);
}

TEST_F(PelkLoomThreadTest, AWorkersDelayCountsFromTheFrameThatTakesItIn) {
  // Creates the dispatcher on the main thread before a worker uses it.
  PelkLoom::Current();
  // Moves game time to about 1 s first. A delay counted from zero would be due at 0.1 s and run in
  // the very next step.
  harness->runFor(1.f);
  bool ran = false;
  onWorker([&] { PelkLoom::QueueOnMainThread([&] { ran = true; }, 0.1f); });
  harness->step();
  // Taken after the step that accepts the worker's item, since the 0.1 s start in that frame and
  // not at the worker's call.
  const double takenAt = engine::Time::timeAsDouble();
  EXPECT_FALSE(ran);
  while (!ran) harness->step();
  const double waited = engine::Time::timeAsDouble() - takenAt;
  EXPECT_GE(waited, 0.1 - 1e-9);
  EXPECT_LT(waited, 0.1 + 1.0 / 60);
}

TEST_F(PelkLoomThreadTest, AGoneDispatcherIsNotRemadeAndCallsAreDroppedWithAWarning) {
  PelkLoom* loom = PelkLoom::Current();
  ASSERT_NE(loom, nullptr);
  EXPECT_TRUE(loom->sceneObject().persistent());
  EXPECT_EQ(loom->sceneObject().name(), "PelkLoom");
  // Disabling the component is enough to make it count as gone: Current then returns null instead
  // of building a replacement.
  loom->setEnabled(false);
  EXPECT_EQ(PelkLoom::Current(), nullptr);
  bool ran = false;
  PelkLoom::QueueOnMainThread([&] { ran = true; });
  EXPECT_TRUE(engine::Log::contains("the call is dropped", engine::LogLevel::Warning));
  harness->steps(2);
  EXPECT_FALSE(ran);
}

}  // namespace
