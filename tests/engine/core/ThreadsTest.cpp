#include <gtest/gtest.h>

#include <chrono>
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
  MainThreadQueue::post([&] {
    ran.push_back("b");
    MainThreadQueue::post([&] { ran.push_back("posted-during-drain"); });
  });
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
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(done.get());
  EXPECT_FALSE(onMain);
  harness.step();
  EXPECT_TRUE(onMain);
}

TEST(WorkerPool, SizedFromProcessorsAndPropagatesExceptions) {
  EXPECT_GE(engine::SystemInfo::processorCount(), 1);
  EXPECT_EQ(engine::WorkerPool::shared().threadCount(),
            std::max(1, engine::SystemInfo::processorCount() - 1));
  auto failing = engine::WorkerPool::shared().submit([]() -> int { throw std::runtime_error("worker"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
}
