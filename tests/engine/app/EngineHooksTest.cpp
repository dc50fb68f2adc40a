/*
 * Exercises the engine's callback points: phase, fixed-step and quit hooks held by ScopedHook
 * tokens, and the refusal of a step made from inside a callback. The fixture owns its harness, and
 * with it the engine, through a unique_ptr, so a test can destroy the engine and build another.
 * Only one engine may exist at a time, so the old one always goes before the next is made. Tests
 * step the harness and then read counters, the frame count and the recorded log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/ProbeBehaviour.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/ClockSource.h"
#include "engine/time/Time.h"

using engine::FramePhase;
using engine::SceneObject;
using engine::ScopedHook;
using engine::Time;
using enginetest::addProbe;
using enginetest::Journal;

namespace {

class EngineHooks : public ::testing::Test {
 public:  // the table of cases below reaches the harness through the fixture
  EngineHooks() {
    // The log is shared by the whole process. Resetting it before and after each test keeps one
    // test's entries from satisfying another's search.
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  ~EngineHooks() override { engine::Log::resetForTests(); }

  // Adds a hook that counts its calls at the update phase.
  ScopedHook counting(int& calls) {
    return harness->engine().addPhaseHook(FramePhase::Update, [&calls] { ++calls; });
  }

  std::unique_ptr<engine::testing::EngineHarness> harness =
      std::make_unique<engine::testing::EngineHarness>();
  Journal journal;
};

TEST_F(EngineHooks, AHookRunsWhileItsTokenLivesAndMovesWithIt) {
  int calls = 0;
  ScopedHook moved;
  {
    ScopedHook hook = counting(calls);
    harness->step();
    EXPECT_EQ(calls, 1);
    moved = std::move(hook);
    EXPECT_FALSE(hook.active());
  }
  harness->step();
  EXPECT_EQ(calls, 2) << "the moved-from token going out of scope removes nothing";
  moved.reset();
  harness->step();
  EXPECT_EQ(calls, 2);
}

TEST_F(EngineHooks, AssigningOverATokenRemovesTheHookItHeld) {
  int first = 0;
  int second = 0;
  ScopedHook hook = counting(first);
  // The right side registers the second hook first; the assignment then drops the first one, so
  // only the second is left when the step runs.
  hook = counting(second);
  harness->step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(EngineHooks, QuitAndFixedStepHooksEndWithTheirTokens) {
  int quits = 0;
  int fixedSteps = 0;
  ScopedHook quit = harness->engine().addQuitHook([&] { ++quits; });
  ScopedHook fixed = harness->engine().addFixedStepHook([&] { ++fixedSteps; });
  // One fixed step is 0.02 s long, so this frame holds exactly one.
  harness->step(0.02f);
  EXPECT_EQ(fixedSteps, 1);
  quit.reset();
  fixed.reset();
  harness->step(0.02f);
  // Teardown runs the quit hooks that are still registered, so a count of 0 shows that the reset
  // took this one out.
  harness->engine().teardown();
  EXPECT_EQ(fixedSteps, 1);
  EXPECT_EQ(quits, 0);
}

TEST_F(EngineHooks, ATokenThatOutlivesItsEngineLeavesTheNextEngineAlone) {
  int oldCalls = 0;
  ScopedHook fromOldEngine = counting(oldCalls);
  harness.reset();
  harness = std::make_unique<engine::testing::EngineHarness>();
  int newCalls = 0;
  ScopedHook fromNewEngine = counting(newCalls);  // the new engine numbers its hooks afresh
  // Both hooks may carry the same number, so a token that went by number alone would remove the
  // new engine's hook here.
  fromOldEngine.reset();
  harness->step();
  EXPECT_EQ(newCalls, 1);
  EXPECT_EQ(oldCalls, 0);
}

TEST_F(EngineHooks, AReleasedHookStaysForTheEnginesLife) {
  int calls = 0;
  {
    ScopedHook hook = counting(calls);
    // The token gives up its hold without removing the hook, so the end of the scope changes
    // nothing and both later steps are counted.
    hook.release();
  }
  harness->steps(2);
  EXPECT_EQ(calls, 2);
}

// A step from inside any hook is refused: the frame that runs the hook goes on alone.
TEST_F(EngineHooks, AStepFromInsideAHookIsRefused) {
  struct Case {
    const char* where;
    // Installs `nested` where the case says and makes it run.
    std::function<void(EngineHooks&, const std::function<void()>&)> run;
  };
  const Case cases[] = {
      {"a phase hook",
       [](EngineHooks& t, const std::function<void()>& nested) {
         ScopedHook hook = t.harness->engine().addPhaseHook(FramePhase::Routines, nested);
         t.harness->step();
       }},
      {"a Behaviour's update",
       [](EngineHooks& t, const std::function<void()>& nested) {
         addProbe(*SceneObject::create("Updater"), t.journal, "u")->onUpdate = [nested](auto&) { nested(); };
         t.harness->step();
       }},
      {"an awake between frames",
       [](EngineHooks& t, const std::function<void()>& nested) {
         // Adding the probe runs its awake at once, so this case needs no step of its own.
         addProbe(*SceneObject::create("Waker"), t.journal, "w", 0, [nested](auto&) { nested(); });
       }},
      {"a quit hook",
       [](EngineHooks& t, const std::function<void()>& nested) {
         ScopedHook hook = t.harness->engine().addQuitHook(nested);
         t.harness->engine().teardown();
       }},
  };
  for (const Case& c : cases) {
    harness.reset();  // one engine at a time
    harness = std::make_unique<engine::testing::EngineHarness>();
    // An error left by the case before would otherwise satisfy the check for this one.
    engine::Log::clearRecorded();
    // Frame counts start at 0, so -1 can only mean that the hook never ran.
    int64_t framesBefore = -1;
    int64_t framesAfter = -1;
    c.run(*this, [&] {
      framesBefore = Time::frameCount();
      harness->engine().step(0.5f);
      framesAfter = Time::frameCount();
    });
    ASSERT_GE(framesBefore, 0) << c.where << ": the hook did not run";
    EXPECT_EQ(framesAfter, framesBefore) << c.where;
    EXPECT_TRUE(engine::Log::contains("Engine::step called from inside a hook", engine::LogLevel::Error))
        << c.where;
  }
  // The last case tore its engine down, and a finished engine runs no more frames, so the closing
  // check needs a new one.
  harness.reset();
  harness = std::make_unique<engine::testing::EngineHarness>();
  harness->steps(2);
  EXPECT_EQ(Time::frameCount(), 2) << "steps between hooks run";
}

// Whatever escapes a frame, the engine does not go on thinking it is inside that frame.
TEST_F(EngineHooks, AThrowOutOfAFrameLeavesLaterFramesRunning) {
  // The fixture's engine has to go first, because constructing a second one while it lives throws.
  harness.reset();
  struct FailingClock final : engine::ClockSource {
    bool failNext = false;
    engine::UtcTime utcNow() const override { return {}; }
    std::chrono::minutes localOffset(engine::UtcTime) const override { return {}; }
    std::chrono::minutes standardOffset() const override { return {}; }
    double realtimeSeconds() const override { return 0.0; }
    void advance(double) override {
      // The exchange lowers the flag as it reads it, so just one advance fails and the following
      // frames get a working clock.
      if (std::exchange(failNext, false)) throw std::runtime_error("clock failed");
    }
  };
  auto clock = std::make_shared<FailingClock>();
  engine::EngineConfig config;
  config.dataRoot = std::filesystem::temp_directory_path().string();
  config.clock = clock;
  config.randomSeed = 1;
  engine::Engine running(config);
  clock->failNext = true;
  EXPECT_THROW(running.step(0.1f), std::runtime_error);
  int updates = 0;
  ScopedHook hook = running.addPhaseHook(FramePhase::Update, [&] { ++updates; });
  running.step(0.1f);
  running.step(0.1f);
  // The hook was added after the failed frame, so both good steps count. If the engine still
  // believed it was inside the broken frame, it would refuse them, leaving 0 updates and an error
  // in the log.
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(engine::Log::contains("from inside a hook", engine::LogLevel::Error));
}

}  // namespace
