/*
 * Checks interval and one-shot timers by stepping an engine in frames of 0.1 s and recording when
 * their callbacks run. A timer is tied to an owner object, counts scaled time and is driven by the
 * harness steps, so nothing fires between them. The returned subscription can end a timer early
 * and tells whether it is still running. The callbacks write into lists belonging to the test,
 * which must outlive the steps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/IntervalTimer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

namespace {

class IntervalTimerTest : public ::testing::Test {
 protected:
  IntervalTimerTest() {
    engine::Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.dt = 0.1f;
    // The engine has to exist before the owner is created in its scene.
    h = std::make_unique<engine::testing::EngineHarness>(options);
    owner = engine::SceneObject::create("Owner");
  }
  // The frame each tick fired in.
  std::vector<int> frames;
  std::unique_ptr<engine::testing::EngineHarness> h;
  engine::SceneObject* owner = nullptr;
};

TEST_F(IntervalTimerTest, TicksComeAtTheirDueFramesAndStopAfterTheCount) {
  const int from = engine::Time::frameCount();
  // With 0.1 s frames a 0.2 s interval is due every second frame: 2, 4 and 6. Ten frames would
  // leave room for ticks at 8 and 10, so the count of 3 is what stops it. Tick numbers start at 0.
  engine::interval(*owner, 0.2f, 3, [&](int tick) {
    EXPECT_EQ(tick, static_cast<int>(frames.size()));
    frames.push_back(engine::Time::frameCount() - from);
  });
  h->steps(10);
  EXPECT_EQ(frames, std::vector<int>({2, 4, 6}));
}

TEST_F(IntervalTimerTest, LateTicksComeOnePerFrame) {
  const int from = engine::Time::frameCount();
  // Ticks are due at 0.05, 0.10, 0.15 and 0.20 s, so two are already due in the first frame. One
  // fires per frame and the rest wait, giving frames 1 to 4 without losing any.
  engine::interval(*owner, 0.05f, 4, [&](int) { frames.push_back(engine::Time::frameCount() - from); });
  h->steps(6);
  EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 4}));
}

TEST_F(IntervalTimerTest, ScaledTimeStandsStillAtZero) {
  engine::Time::setTimeScale(0.f);
  engine::TimerSubscription once = engine::timerOnce(*owner, 0.1f, [&] { frames.push_back(1); });
  // Five frames are 0.5 s of real time, well past the 0.1 s delay, yet no scaled time has passed
  // and the timer stays active.
  h->steps(5);
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(once.active());
  engine::Time::setTimeScale(1.f);
  h->steps(2);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_FALSE(once.active());
}

TEST_F(IntervalTimerTest, DisposingOrTheOwnersDeathEndsItWithoutACall) {
  engine::TimerSubscription disposed = engine::interval(*owner, 0.1f, -1, [&](int) { frames.push_back(0); });
  engine::SceneObject* other = engine::SceneObject::create("Other");
  // Due after the frame whose end flushes the destroyed owner.
  engine::interval(*other, 0.3f, -1, [&](int) { frames.push_back(1); });
  disposed.dispose();
  engine::Object::destroy(other);
  // The destroyed owner goes at the end of the first frame, before its 0.3 s are up. The count of
  // 0 then shows that both timers were removed as well as silent.
  h->steps(5);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(h->engine().intervals().count(), 0);
}

// Finished timers are reused for later subscriptions: a handle to the old one must not reach the new one.
TEST_F(IntervalTimerTest, AFinishedTimersSubscriptionStaysDeadAfterItsTimerIsReused) {
  engine::TimerSubscription once = engine::timerOnce(*owner, 0.1f, [&] { frames.push_back(0); });
  engine::TimerSubscription disposed = engine::interval(*owner, 0.1f, -1, [&](int) { frames.push_back(1); });
  disposed.dispose();
  // The one-shot fires in the first of these frames, so both old timers are finished before new
  // ones are requested.
  h->steps(2);
  EXPECT_EQ(frames, std::vector<int>({0}));
  EXPECT_FALSE(once.active());
  std::vector<int> later;
  engine::TimerSubscription first =
      engine::interval(*owner, 0.1f, 3, [&](int tick) { later.push_back(tick); });
  engine::TimerSubscription second = engine::timerOnce(*owner, 0.2f, [&] { later.push_back(10); });
  // Both calls use stale handles and must do nothing, even if the new subscriptions now occupy the
  // same timers.
  once.dispose();
  disposed.dispose();
  EXPECT_FALSE(once.active());
  EXPECT_FALSE(disposed.active());
  EXPECT_TRUE(first.active());
  EXPECT_TRUE(second.active());
  h->steps(4);
  // The interval ticks at 0.1, 0.2 and 0.3 s and the one-shot fires at 0.2 s. In the frame they
  // share, the one subscribed first goes first.
  EXPECT_EQ(later, std::vector<int>({0, 1, 10, 2}));
  EXPECT_EQ(h->engine().intervals().count(), 0);
}

TEST_F(IntervalTimerTest, InactiveOwnersKeepTheirTimersAndAThrowingTickIsLogged) {
  owner->setActive(false);
  engine::interval(*owner, 0.1f, 2, [&](int tick) {
    frames.push_back(tick);
    if (tick == 0) throw std::runtime_error("tick failed");
  });
  // The exception from tick 0 must not escape from the step or end the timer, so tick 1 still
  // arrives.
  h->steps(3);
  EXPECT_EQ(frames, std::vector<int>({0, 1}));
}

}  // namespace
