/*
 * Drives the Foundation and PelkFramework timers with hand-stepped frames and checks how often, in
 * what order and with what data their callbacks run. Each test registers timers whose lambdas
 * write to its locals, advances the engine harness by a chosen frame time, then compares counters,
 * handles and the recorded log. Several tests pin the order of the tick walk: new timers go to the
 * front of the list, while the index runs from the back towards zero. GoogleTest builds a new
 * fixture, and with it a new harness, for each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PelkFramework/TimerManager.h"
#include "core/Timer.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

namespace {

using engine::LogLevel;
using Foundation::TimerEvent;

class TimerTest : public ::testing::Test {
 protected:
  // The log is cleared first because some tests search or list its errors and must not meet
  // entries from an earlier test.
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  Foundation::Timer& timers() { return *Foundation::Timer::Instance(); }
  // The callback keeps a reference to n, so n must outlive the last tick that can fire the timer.
  Foundation::TimerCallBack count(int& n) {
    return [&n](std::vector<std::any>&) { ++n; };
  }
  // Frame times of 0.25 are exact in binary, so four frames add up to exactly 1 s and tests can
  // name the very frame a timer fires in.
  void steps(int frames, float dt) {
    for (int i = 0; i < frames; ++i) harness.step(dt);
  }
  engine::testing::EngineHarness harness;
};

TEST_F(TimerTest, FiringCountsAtFixedDeltas) {
  struct Case {
    float interval;
    int repeat;
    float dt;
    int frames;
    int fires;
  };
  // Repeat 0 fires once, 3 fires three times and -1 has no end. At 0.3 s a frame a 1 s timer fires
  // at 1.2 s and starts from zero, so its second fire comes at frame eight; carrying 0.2 s over
  // would bring it at frame seven (2.1 s).
  const Case cases[] = {
      {1.f, 0, 0.25f, 3, 0},   {1.f, 0, 0.25f, 4, 1}, {1.f, 0, 0.25f, 20, 1}, {1.f, 3, 0.25f, 20, 3},
      {1.f, -1, 0.25f, 20, 5}, {0.f, 0, 0.1f, 5, 1},  {0.f, -1, 0.1f, 5, 5},  {1.f, -1, 0.3f, 3, 0},
      {1.f, -1, 0.3f, 4, 1},  // 1.2 s: the overshoot is dropped, not carried
      {1.f, -1, 0.3f, 7, 1},   {1.f, -1, 0.3f, 8, 2},
  };
  for (const Case& c : cases) {
    int fired = 0;
    TimerEvent t = timers().Register(c.interval, c.repeat, count(fired));
    steps(c.frames, c.dt);
    EXPECT_EQ(fired, c.fires) << c.interval << " s x" << c.repeat << " at " << c.dt << " for " << c.frames;
    // Endless timers must go before the next case, since their callback refers to this iteration's
    // fired. The false ends the timer without a last call.
    timers().DestroyTimer(t, false);
  }
}

TEST_F(TimerTest, TimeScaleZeroStopsScaledTimersOnly) {
  int scaled = 0, unscaled = 0;
  timers().Register(1.f, -1, count(scaled));
  // The true makes this timer ignore the time scale. It has no repeat count, so it fires once
  // although eight frames make 2 s.
  timers().Register("ui", 1.f, true, count(unscaled));
  engine::Time::setTimeScale(0.f);
  steps(8, 0.25f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  engine::Time::setTimeScale(1.f);
  // Five frames rather than four: the first may still run at scale zero, and the other four make
  // up the 1 s interval.
  steps(5, 0.25f);  // the new scale applies from the next frame
  EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, CallbackReceivesTheRegisteredValues) {
  std::vector<std::string> seen;
  timers().Register(0.f,
                    [&](std::vector<std::any>& objs) {
                      // any_cast needs the exact stored type, so the value is registered as
                      // std::string("coin"); a bare literal would be held as a const char* and the
                      // cast would throw.
                      seen.push_back(std::any_cast<std::string>(objs.at(0)) +
                                     std::to_string(std::any_cast<int>(objs.at(1))));
                    },
                    {std::string("coin"), 5});
  harness.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"coin5"}));
}

TEST_F(TimerTest, OwnerDeathEndsTheTimerSilently) {
  int fired = 0;
  engine::SceneObject* owner = engine::SceneObject::create("Owner");
  TimerEvent t = timers().Register(0.5f, -1, count(fired)).AddTo(owner);
  engine::Object::destroy(owner);
  // One second would be two fires at this 0.5 s interval, so a count of zero shows that the timer
  // ended with its owner.
  steps(4, 0.25f);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(t);
  EXPECT_EQ(timers().RegisteredCount(), 0);
}

// A finished timer's record goes back to a pool and serves the next registration, while old
// handles may still point to it. Such a handle must test false and change nothing in the record's
// new use.
TEST_F(TimerTest, StaleHandleTouchesNoLaterRegistrationOfItsRecord) {
  int first = 0, second = 0;
  TimerEvent old = timers().Register(0.f, count(first));
  harness.step();
  ASSERT_EQ(first, 1);
  EXPECT_FALSE(old);
  TimerEvent reused = timers().Register(1.f, count(second));
  EXPECT_EQ(timers().ReturnedCount(), 0);  // the same record came back
  // Had the stale handle worked, this would have ended the new timer, the next call would have
  // given it an owner and the third would have restarted it.
  timers().DestroyTimer(old, true);
  old.AddTo(engine::SceneObject::create("Owner"));
  timers().ResetTimer(old);
  EXPECT_TRUE(engine::Log::contains("Dont exist timer:Foundation.TimerEvent", LogLevel::Error));
  ASSERT_TRUE(reused);
  EXPECT_FALSE(reused->m_hasAutoDestroyOwner);
  EXPECT_EQ(first, 1);
  steps(4, 0.25f);
  EXPECT_EQ(second, 1);
}

TEST_F(TimerTest, ThrowingCallbackIsLoggedAndKeepsFiring) {
  int fired = 0;
  // The exception is caught per call and logged, and the timer stays registered, so three frames
  // give three calls.
  timers().Register(0.f, -1, [&](std::vector<std::any>&) {
    ++fired;
    throw std::runtime_error("callback broke");
  });
  steps(3, 0.1f);
  EXPECT_EQ(fired, 3);
  EXPECT_TRUE(engine::Log::contains("callback broke", LogLevel::Error));
}

TEST_F(TimerTest, RegistrationDuringTheWalkGoesToTheFrontAndIsTickedAtOnce) {
  std::vector<std::string> journal;
  auto note = [&](std::string what) {
    return [&journal, what](std::vector<std::any>&) { journal.push_back(what); };
  };
  // The list is [second, first]. Index 1 fires first, which adds made at the front and then
  // leaves, giving [made, second]; index 0 is now made, and second waits for the next frame.
  timers().Register(0.f, [&](std::vector<std::any>&) {
    journal.push_back("first");
    timers().Register(0.f, note("made"));
  });
  timers().Register(0.f, note("second"));
  harness.step();
  // The new timer sits at the front and is reached; "second" moved up past the index and waits.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "made"}));
  harness.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "made", "second"}));
}

TEST_F(TimerTest, RepeatingTimerThatDestroysANewerOneIsTickedTwice) {
  int repeats = 0;
  // Declared ahead of both registrations because the repeating callback captures it by reference
  // and it is filled in only afterwards.
  TimerEvent newer;
  // The list is [newer, repeating]. Index 1 fires the repeating timer, which removes newer and so
  // slides to index 0, where the same walk meets it again.
  timers().Register(0.f, -1, [&](std::vector<std::any>&) {
    ++repeats;
    timers().DestroyTimer(newer, false);
  });
  newer = timers().Register(5.f, [](std::vector<std::any>&) {});
  harness.step();
  EXPECT_EQ(repeats, 2);
}

TEST_F(TimerTest, IndexPastTheShrunkListIsLoggedAndTheWalkGoesOn) {
  TimerEvent a, b;
  // The list is [a, b, this one], so the walk starts at index 2. This callback removes the other
  // two and then ends itself, leaving indexes 1 and 0 to find an empty list; each logs an error
  // instead of stopping the walk.
  timers().Register(0.f, [&](std::vector<std::any>&) {
    timers().DestroyTimer(a, false);
    timers().DestroyTimer(b, false);
  });
  b = timers().Register(5.f, [](std::vector<std::any>&) {});
  a = timers().Register(5.f, [](std::vector<std::any>&) {});
  harness.step();
  auto logs = engine::Log::recorded();
  std::vector<std::string> errors;
  // The text from ",ex=" on is cut off so that only the index and count are compared.
  for (const auto& l : logs)
    if (l.level == LogLevel::Error) errors.push_back(l.text.substr(0, l.text.find(",ex=")));
  EXPECT_EQ(errors, (std::vector<std::string>{"Index:1,count:0", "Index:0,count:0"}));
  EXPECT_EQ(timers().RegisteredCount(), 0);
}

TEST_F(TimerTest, DestroyResetAndKeyedLookups) {
  int fired = 0;
  TimerEvent t = timers().Register("hint", 1.f, count(fired));
  // Two live timers may share a key; a lookup by key returns the newer one.
  TimerEvent newest = timers().Register("hint", 2.f, count(fired));
  EXPECT_TRUE(timers().GetIsExistTimer("hint"));
  EXPECT_TRUE(timers().GetTimer("hint") == newest);
  EXPECT_FALSE(timers().GetTimer("none"));

  steps(3, 0.25f);
  // Without the reset the timer would reach 1 s one frame later. With it, three more frames give
  // only 0.75 s and the fourth fires.
  timers().ResetTimer(t);  // starts again from zero
  steps(3, 0.25f);
  EXPECT_EQ(fired, 0);
  steps(1, 0.25f);
  EXPECT_EQ(fired, 1);

  // Seven frames make 1.75 s, short of this timer's 2 s, so the second count comes from the true,
  // which runs the callback while ending the timer.
  timers().DestroyTimer(newest, true);
  EXPECT_EQ(fired, 2);
  timers().DestroyTimer(newest, true);  // already ended
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(timers().GetIsExistTimer("hint"));
}

TEST_F(TimerTest, UnRegisterByKeyAndAll) {
  int fired = 0;
  timers().Register("a", 5.f, count(fired));
  timers().Register("b", 5.f, count(fired));
  timers().Register("a", 5.f, count(fired));
  // Ends both timers under the key and runs each callback, leaving b alone.
  timers().UnRegister("a", true);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timers().RegisteredCount(), 1);
  timers().Register(5.f, count(fired));
  // Without a key it ends whatever is left, here b and the timer with a default key, which brings
  // the count from 2 to 4.
  timers().UnRegister(true);
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(timers().RegisteredCount(), 0);
}

TEST_F(TimerTest, DefaultKeysAreDistinctNumbers) {
  TimerEvent a = timers().Register(5.f, [](std::vector<std::any>&) {});
  TimerEvent b = timers().Register(5.f, [](std::vector<std::any>&) {});
  EXPECT_NE(a->m_key, b->m_key);
  EXPECT_EQ(a->m_key.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(TimerTest, GameTimerTicksBeforeOtherBehaviours) {
  EXPECT_EQ(timers().executionOrder(), -1000);
  EXPECT_EQ(timers().sceneObject().name(), "Timer");
}

using Framework = PelkFramework::Timer;
using PelkFramework::TimerManager;

TEST_F(TimerTest, FrameworkIdsStartAtTwoAndCancelStopsCompletion) {
  int done = 0;
  int64_t first = Framework::Wait(2.f, [&] { ++done; });
  int64_t second = Framework::Wait(2.f, [&] { ++done; });
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
  Framework::Cancel(first);
  // An id that belongs to neither timer; the second one must still complete.
  Framework::Cancel(0);
  steps(12, 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(TimerTest, FrameworkCountDownCountsWholeSecondsThenCompletes) {
  std::vector<float> left;
  int done = 0;
  // Reports 2 and 1 at the first two whole seconds. The third second calls the completion instead
  // of reporting 0, and nothing follows it.
  Framework::CountDown(
      3.f, [&] { ++done; }, [&](float s) { left.push_back(s); });
  steps(11, 0.25f);
  EXPECT_EQ(left, (std::vector<float>{2.f, 1.f}));
  EXPECT_EQ(done, 0);
  steps(1, 0.25f);
  EXPECT_EQ(done, 1);
  steps(8, 0.25f);
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(done, 1);
}

TEST_F(TimerTest, FrameworkLoopingAndOwnedTimers) {
  int ticks = 0, frames = 0;
  engine::SceneObject* owner = engine::SceneObject::create("Owner");
  Framework::RunBySeconds(1.f, [&] { ++ticks; });
  Framework::RunPerFrame([&](float) { ++frames; }, owner);
  steps(12, 0.25f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(frames, 12);
  engine::Object::destroy(owner);
  steps(4, 0.25f);
  EXPECT_EQ(frames, 13);  // the owner goes at the end of the frame it was destroyed in
}

TEST_F(TimerTest, FrameworkServiceIsDrivenAndFinishedTimersLeaveTheLiveList) {
  int done = 0;
  for (int i = 0; i < 1000; ++i) Framework::Wait(0.01f, [&] { ++done; });
  EXPECT_EQ(TimerManager::Instance()->LiveCount(), 1000);
  // One frame of about 0.0167 s already exceeds the 0.01 s wait.
  steps(2, 1.f / 60);
  EXPECT_EQ(done, 1000);
  EXPECT_EQ(TimerManager::Instance()->LiveCount(), 0);
  // Compared with at least, not equal, because the pool may hold more records than this test
  // returned.
  EXPECT_GE(TimerManager::Instance()->PooledCount(), 1000);
}

}  // namespace
