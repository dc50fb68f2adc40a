/*
 * Checks two ways to run routines frame by frame: a task that can be started, paused, stopped and
 * restarted, and a main-thread queue that workers hand routines to. Frames advance only when the
 * harness is stepped, so a step count shows exactly when a routine moved. A task reports its end
 * through Finished, whose flag tells a stop from a natural end. A worker waiting for its queued
 * routine depends on the main thread to keep stepping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/scene/SceneObject.h"
#include "extras/CoroutineTask.h"
#include "extras/MainThreadTask.h"

using PelkFramework::Foundation::MainThreadTask;

namespace {

// Counts its steps; each step waits one frame.
StepRoutine Counting(int& steps, int count) {
  for (int i = 0; i < count; ++i) {
    ++steps;
    co_yield nullptr;
  }
}

class CoroutineTaskTest : public extras_test::EngineTest {
 protected:
  std::vector<bool> finished;
  void watch(CoroutineTask& task) {
    // The flag is true after a Stop and false when the routine ran out by itself.
    task.Finished.Add([this](bool manual) { finished.push_back(manual); });
  }
};

TEST_F(CoroutineTaskTest, StartsOnlyWhenAskedAndASecondStartDoesNothing) {
  int steps = 0;
  CoroutineTask task(Counting(steps, 3), false);
  watch(task);
  harness->steps(3);
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(task.Running());
  task.Start();
  task.Start();
  EXPECT_EQ(steps, 0);  // the wrapper waits a frame before the first step
  harness->step();
  EXPECT_EQ(steps, 1);
  harness->step();
  EXPECT_EQ(steps, 2);
  // One frame for the third step; the others let the routine run out and report its end.
  harness->steps(3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_FALSE(task.Running());
}

TEST_F(CoroutineTaskTest, StopRightAfterStartNeverAdvancesTheRoutine) {
  int steps = 0;
  // Without the second argument the task starts itself.
  CoroutineTask task(Counting(steps, 3));
  watch(task);
  task.Stop();
  // Stop only marks the task; Finished is raised in the next frame.
  EXPECT_TRUE(finished.empty());
  harness->step();
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(CoroutineTaskTest, PauseHoldsTheRoutineAndResumeContinuesItsStep) {
  int steps = 0;
  CoroutineTask task(Counting(steps, 5));
  harness->steps(2);
  EXPECT_EQ(steps, 2);
  task.Pause();
  EXPECT_TRUE(task.Paused());
  harness->steps(4);
  EXPECT_EQ(steps, 2);
  // A paused task still counts as running.
  EXPECT_TRUE(task.Running());
  task.Resume();
  harness->step();
  EXPECT_EQ(steps, 3);
}

TEST_F(CoroutineTaskTest, ARestartContinuesWhereItStoppedAndStillReportsTheStop) {
  int steps = 0;
  CoroutineTask task(Counting(steps, 4));
  watch(task);
  harness->steps(2);
  task.Stop();
  harness->steps(2);
  EXPECT_EQ(steps, 2);
  task.Start();
  harness->steps(6);
  EXPECT_EQ(steps, 4);
  // The second run ends by itself, yet reports true again: the mark left by Stop outlives the
  // restart.
  EXPECT_EQ(finished, (std::vector<bool>{true, true}));
}

TEST_F(CoroutineTaskTest, StepsWaitAsTheyAsk) {
  std::vector<float> at;
  // As a parameter, the reference is kept in the coroutine's own frame. A capture would live in
  // the lambda object, which would then have to outlive the routine.
  auto routine = [](std::vector<float>& out) -> StepRoutine {
    co_yield engine::WaitSeconds{0.5f};
    out.push_back(engine::Time::time());
  };
  CoroutineTask task(routine(at));
  harness->runFor(1.f);
  ASSERT_EQ(at.size(), 1u);
  // The wait itself plus two frames of 1/60 s, about 0.533, give or take one frame; the 1e-4
  // absorbs float rounding.
  EXPECT_NEAR(at[0], 0.5f + 2.f / 60, 1.f / 60 + 1e-4f);
}

TEST_F(CoroutineTaskTest, ALostHostStopsTasksSilentlyUntilANewTaskMakesOne) {
  int steps = 0;
  CoroutineTask task(Counting(steps, 10));
  watch(task);
  harness->steps(2);
  ASSERT_NE(CoroutineTaskManager::Host(), nullptr);
  EXPECT_FALSE(CoroutineTaskManager::Host()->sceneObject().persistent());
  engine::Object::destroy(&CoroutineTaskManager::Host()->sceneObject());
  harness->steps(3);
  // Taken after the loss instead of assuming 2, so the later check only asks that the old task
  // stays frozen.
  const int stepsWhenLost = steps;
  EXPECT_TRUE(finished.empty());
  EXPECT_TRUE(task.Running());  // never told

  int other = 0;
  CoroutineTask later(Counting(other, 1), false);
  // The new task gets a working host, but the old one is not picked up by it.
  later.Start();
  harness->steps(3);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(steps, stepsWhenLost);
}

TEST_F(CoroutineTaskTest, AThrowingRoutineEndsWithoutFinished) {
  auto failing = []() -> StepRoutine {
    co_yield nullptr;
    throw std::runtime_error("routine broke");
  };
  CoroutineTask task(failing());
  watch(task);
  harness->steps(4);
  EXPECT_TRUE(finished.empty());
  // The exception is logged but not passed on to the task, so code that waits for Finished or
  // polls Running never learns of it.
  EXPECT_TRUE(task.Running());
  EXPECT_TRUE(engine::Log::contains("routine broke", engine::LogLevel::Exception));
}

class MainThreadTaskThreadTest : public extras_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MainThreadTask::Init();
  }
  // Runs work on a worker while the main thread keeps stepping frames until it ends.
  template <class F>
  void whileStepping(F work) {
    // Calling get() here directly would deadlock with RunUntilFinish: the worker waits for a
    // routine that only a stepped frame can run.
    auto done = engine::WorkerPool::shared().submit(std::move(work));
    for (int i = 0; i < 100000 && done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready;
         ++i) {
      harness->step();
      std::this_thread::yield();
    }
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Rethrows whatever the work threw on the worker.
    done.get();
  }
};

// Spans two frame waits, so a waiter released too early would find "first" as the last entry.
engine::Routine TwoFrames(std::vector<std::string>& log) {
  log.push_back("first");
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  log.push_back("last");
}

TEST_F(MainThreadTaskThreadTest, KnowsTheMainThread) {
  EXPECT_TRUE(MainThreadTask::IsMainThread());
  // Starts as true so that the check fails if the worker never writes it.
  bool onWorker = true;
  engine::WorkerPool::shared().submit([&] { onWorker = MainThreadTask::IsMainThread(); }).get();
  EXPECT_FALSE(onWorker);
}

TEST_F(MainThreadTaskThreadTest, QueuedRoutinesStartInTheNextFrameAndTheWholeQueueDrains) {
  std::vector<std::string> log;
  engine::WorkerPool::shared()
      .submit([&] {
        MainThreadTask::RunAsync([&] {
          log.push_back("outer");
          // Queued while the queue is being drained, and still run in that same frame because
          // draining goes on until the queue is empty.
          MainThreadTask::RunAsync([&] { log.push_back("inner, same frame"); });
        });
      })
      .get();
  EXPECT_TRUE(log.empty());
  harness->step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner, same frame"}));
}

TEST_F(MainThreadTaskThreadTest, AWorkerWaitsUntilItsRoutineHasFinished) {
  std::vector<std::string> log;
  bool lastSeenByWorker = false;
  whileStepping([&] {
    MainThreadTask::RunUntilFinish(TwoFrames(log));
    lastSeenByWorker = !log.empty() && log.back() == "last";
  });
  EXPECT_TRUE(lastSeenByWorker);
}

TEST_F(MainThreadTaskThreadTest, AThrowingRoutineStillReleasesItsWaiter) {
  // If the exception left the worker waiting, the bounded wait in whileStepping would fail the
  // test.
  whileStepping([] { MainThreadTask::RunUntilFinish([] { throw std::runtime_error("task threw"); }); });
  EXPECT_TRUE(engine::Log::contains("task threw", engine::LogLevel::Exception));
}

TEST_F(MainThreadTaskThreadTest, ASetCancelFlagOrADisabledHostReturnsAtOnceAndKeepsTheRoutineQueued) {
  MainThreadTask::Flag cancelled;
  cancelled.Set();
  int ran = 0;
  // No frames are stepped during this call, so get() can only return if the set flag ends the
  // wait. The flag cancels the wait, not the routine, which runs in the next frame.
  engine::WorkerPool::shared()
      .submit([&] { MainThreadTask::RunUntilFinish([&] { ++ran; }, &cancelled); })
      .get();
  EXPECT_EQ(MainThreadTask::QueuedCount(), 1);
  harness->step();
  EXPECT_EQ(ran, 1);

  // A disabled host runs nothing from the queue, so a waiting worker would never be released; the
  // call returns and the routine stays queued.
  engine::SceneObject::find("MainThreadTask")->getComponent<MainThreadTask>()->setEnabled(false);
  engine::WorkerPool::shared().submit([&] { MainThreadTask::RunUntilFinish([&] { ++ran; }); }).get();
  harness->steps(2);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(MainThreadTask::QueuedCount(), 1);
}

TEST_F(MainThreadTaskThreadTest, WaitingOnTheMainThreadIsRefused) {
  int ran = 0;
  // The main thread would be waiting for a frame that only it can run, so the call logs an error
  // and drops the routine instead of queuing it.
  MainThreadTask::RunUntilFinish([&] { ++ran; });
  EXPECT_TRUE(engine::Log::contains("RunUntilFinish called on the main thread", engine::LogLevel::Error));
  EXPECT_EQ(MainThreadTask::QueuedCount(), 0);
  harness->step();
  EXPECT_EQ(ran, 0);
}

}  // namespace
