/*
 * Checks two services tied to the engine's life: reset functions that run when a harness is built,
 * and log entries that carry the frame number and reach handlers on the frame thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/testing/EngineHarness.h"

namespace {
int counter = 0;
}

TEST(StaticReset, HarnessRunsResetsFirstAndAKeyRegistersOnce) {
  // The address of this variable is the key, so its value plays no part.
  static const char key = 0;
  engine::StaticReset::add(&key, [] { counter += 1; });
  engine::StaticReset::add(&key, [] { counter = 0; });  // replaces the first
  counter = 42;
  {
    engine::testing::EngineHarness harness;
    EXPECT_EQ(counter, 0);
  }
  // With the key removed, the second harness has nothing to run for it and 7 survives.
  engine::StaticReset::remove(&key);
  counter = 7;
  engine::testing::EngineHarness harness;
  EXPECT_EQ(counter, 7);
}

TEST(EngineLog, EntriesCarryTheFrameAndOtherThreadsReachHandlersAtFrameBegin) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  harness.steps(3);
  engine::Log::info("stamped");
  std::vector<std::string> handled;
  engine::ScopedHook handler =
      engine::Log::addHandler([&](const engine::LogEntry& e) { handled.push_back(e.text); });
  // Joining first means the entry already exists when the list is found empty, so it is waiting
  // for the next frame.
  std::thread([] { engine::Log::info("from a worker"); }).join();
  EXPECT_TRUE(handled.empty());
  harness.step();
  EXPECT_EQ(handled, std::vector<std::string>{"from a worker"});
  handler.reset();
  auto entries = engine::Log::recorded();
  auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "stamped"; });
  ASSERT_NE(it, entries.end());
  EXPECT_EQ(it->frame, 3);
}
