#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ScopedHook.h"
#include "engine/core/detail/ObjectSlots.h"

namespace {

#if ENGINE_ASSERTS_ENABLED

class EngineAssertDeathTest : public ::testing::Test {
 protected:
  EngineAssertDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EngineAssertDeathTest, AFailedInvariantStopsWithItsMessageAndCondition) {
  int evaluated = 0;
  ENGINE_ASSERT(++evaluated == 1, "holds");
  EXPECT_EQ(evaluated, 1) << "the condition runs once, and a holding one goes on";
  const int slots = 3;
  EXPECT_DEATH(ENGINE_ASSERT(slots < 0, "the slot table is negative"),
               "AssertTest.cpp:[0-9]+: engine invariant broken: the slot table is negative \\(slots < 0\\)");
}

TEST_F(EngineAssertDeathTest, AnObjectSlotReleasedTwiceIsCaught) {
  struct Plain final : engine::Object {};
  // The object's own destructor releases its slot a second time: two later objects would share it.
  EXPECT_DEATH(
      {
        Plain plain;
        engine::detail::ObjectSlots::release(plain.slotIndex());
      },
      "object slot released twice");
}

TEST_F(EngineAssertDeathTest, TheAssertNeverReachesTheLog) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  // In the child the log records nothing before the abort; its stderr line comes from the assert alone.
  EXPECT_DEATH(
      {
        engine::ScopedHook hook = engine::Log::addHandler([](const engine::LogEntry&) { std::abort(); });
        ENGINE_ASSERT(false, "internal");
      },
      "engine invariant broken: internal");
  engine::Log::resetForTests();
}

#else

TEST(EngineAssert, IsCompiledOutWithoutEvaluatingItsCondition) {
  int evaluated = 0;
  ENGINE_ASSERT(++evaluated == 5, "not checked here");
  EXPECT_EQ(evaluated, 0);
}

#endif

}  // namespace
