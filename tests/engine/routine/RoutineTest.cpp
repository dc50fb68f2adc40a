/*
 * Checks when coroutines started on a behaviour resume, and what stops them. Each small routine
 * below waits on one kind of awaitable and notes its progress in a journal with the frame number,
 * so a test compares the journal with the exact order and frames it expects. A routine runs at
 * once up to its first wait; after that the harness steps resume it. Frames are 1/60 s long unless
 * a step is given its own length, and the count is 0 before the first step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ProbeBehaviour.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

using engine::Routine;
using engine::SceneObject;
using engine::Time;
using enginetest::Journal;
using enginetest::Probe;

namespace {

// Each resumption is noted with the frame it happened in.
void mark(Journal* j, const std::string& what) {
  j->push_back(what + "@" + std::to_string(Time::frameCount()));
}

Routine afterNextFrame(Journal* j) {
  mark(j, "begin");
  co_await engine::NextFrame{};
  mark(j, "next");
}

Routine afterSeconds(Journal* j, float seconds) {
  co_await engine::WaitSeconds{seconds};
  mark(j, "scaled");
}

Routine afterRealSeconds(Journal* j, float seconds) {
  co_await engine::WaitSecondsRealtime{seconds};
  mark(j, "real");
}

Routine atEndOfFrame(Journal* j) {
  co_await engine::WaitEndOfFrame{};
  mark(j, "end");
  // The second wait starts while the end of the frame is being handled, and must last until the
  // end of the following frame instead of resuming in the same pass.
  co_await engine::WaitEndOfFrame{};
  mark(j, "end2");
}

// The flag is passed by pointer so that each test of the predicate sees its current value. The
// bool must therefore outlive the wait.
Routine untilFlag(Journal* j, const bool* flag) {
  co_await engine::WaitUntil{[flag] { return *flag; }};
  mark(j, "until");
}

Routine whileFlag(Journal* j, const bool* flag) {
  co_await engine::WaitWhile{[flag] { return *flag; }};
  mark(j, "while");
}

Routine afterFixedStep(Journal* j) {
  co_await engine::WaitFixedStep{};
  mark(j, "fixed");
}

Routine inner(Journal* j) {
  mark(j, "inner-begin");
  co_await engine::NextFrame{};
  mark(j, "inner-end");
}

Routine outer(Journal* j) {
  mark(j, "outer-begin");
  co_await inner(j);
  mark(j, "outer-end");
}

// The label is taken by value because the coroutine keeps its own copy of a parameter; a reference
// to a temporary would dangle after the first suspension. The loop has no exit, so the routine
// ends only when it is stopped.
Routine forever(Journal* j, std::string label) {
  while (true) {
    co_await engine::NextFrame{};
    mark(j, label);
  }
}

Routine throwsAfterAFrame(Journal* j) {
  // Waiting first makes the exception come out of a later frame's resumption and not out of the
  // call that starts the routine.
  co_await engine::NextFrame{};
  mark(j, "throwing");
  throw std::runtime_error("routine failed");
}

Routine innerThrows() {
  co_await engine::NextFrame{};
  throw std::runtime_error("nested failure");
}

Routine outerOfThrowing(Journal* j) {
  // The nested exception is rethrown here in the waiting routine, which does not catch it and so
  // ends too.
  co_await innerThrows();
  mark(j, "after-nested");  // never reached
}

// Having isDone() is enough for a shared pointer to this type to be awaited.
struct FakeOperation {
  bool done = false;
  bool isDone() const { return done; }
};

Routine awaitOperation(Journal* j, std::shared_ptr<FakeOperation> op) {
  co_await op;
  mark(j, "loaded");
}

class Routines : public ::testing::Test {
 protected:
  Routines() {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // Members are constructed before this body runs, so the engine already exists when the host is
    // created.
    object = SceneObject::create("Host");
    host = object->addComponent<Probe>();
  }
  // Declared before the harness and so destroyed after it: routines hold a pointer to this
  // journal.
  Journal journal;
  engine::testing::EngineHarness harness;
  SceneObject* object;
  Probe* host;
};

}  // namespace

TEST_F(Routines, NextFrameResumesInTheFollowingFrame) {
  harness.step();  // frame 1
  host->startRoutine(afterNextFrame(&journal));
  EXPECT_EQ(journal, Journal{"begin@1"}) << "runs synchronously to its first wait";
  harness.step();
  EXPECT_EQ(journal, (Journal{"begin@1", "next@2"}));
}

TEST_F(Routines, ScaledWaitStandsStillAtScaleZeroButRealtimeWaitDoesNot) {
  host->startRoutine(afterSeconds(&journal, 0.5f));
  host->startRoutine(afterRealSeconds(&journal, 0.5f));
  Time::setTimeScale(0.f);
  // One real second passes at scale 0. The realtime wait ends after 0.5 s, which is 30 frames of
  // 1/60 s, while the scaled wait makes no progress.
  harness.runFor(1.f);
  EXPECT_EQ(journal, Journal{"real@30"});
  Time::setTimeScale(1.f);
  // 0.45 s of scaled time is short of the 0.5 s asked for; the next 0.06 s carries it past.
  harness.runFor(0.45f);
  EXPECT_EQ(journal.size(), 1u);
  harness.runFor(0.06f);
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].rfind("scaled@", 0), 0u);
}

TEST_F(Routines, ScaledWaitCountsOnlyTimeAfterTheAwait) {
  // The clock is already at frame 10 when the wait begins, so it must end at 10 + 6 = 16. Measured
  // from the engine's start it would be over at once.
  harness.steps(10);
  host->startRoutine(afterSeconds(&journal, 0.1f));  // 6 frames of 1/60 s
  harness.steps(5);
  EXPECT_TRUE(journal.empty());
  harness.step();
  EXPECT_EQ(journal, Journal{"scaled@16"});
}

TEST_F(Routines, HalfScaleTakesTwiceAsManyFrames) {
  Time::setTimeScale(0.5f);
  harness.step();  // the new scale applies from here
  host->startRoutine(afterSeconds(&journal, 0.1f));
  // Each frame now adds 1/120 s, so 0.1 s takes 12 frames. Counted from frame 1 that is frame 13,
  // and 11 steps are one too few.
  harness.steps(11);
  EXPECT_TRUE(journal.empty());
  harness.step();
  EXPECT_EQ(journal, Journal{"scaled@13"});
}

TEST_F(Routines, EndOfFrameResumesThisFrameAfterLateUpdateThenNextFrame) {
  Journal& hooks = journal;
  host->watch(hooks, "host");
  host->onUpdate = [&](Probe& self) {
    // Starting from within the update of frame 2 leaves that frame's late update still to come,
    // and the first wait must resume after it.
    if (Time::frameCount() == 2) self.startRoutine(atEndOfFrame(&hooks));
  };
  harness.steps(3);
  Journal relevant;
  for (auto& e : hooks) {
    // Only late updates and entries beginning with "end" are kept, so the other hooks of the host
    // do not affect the comparison.
    if (e.find("lateUpdate") != std::string::npos || e.find("end") == 0) relevant.push_back(e);
  }
  EXPECT_EQ(relevant, (Journal{"host.lateUpdate", "host.lateUpdate", "end@2", "host.lateUpdate", "end2@3"}));
}

TEST_F(Routines, PredicatesAreTestedFromTheNextFrame) {
  // Both conditions are met from the start, so any delay comes from when predicates are tested and
  // not from their values.
  bool flag = true;
  bool busy = false;
  host->startRoutine(untilFlag(&journal, &flag));
  host->startRoutine(whileFlag(&journal, &busy));
  harness.step();
  EXPECT_EQ(journal, (Journal{"until@1", "while@1"})) << "started between frames: due at the first phase";
  journal.clear();
  harness.step();
  host->onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    self.startRoutine(untilFlag(&journal, &flag));
  };
  harness.step();  // started in update of frame 3: not tested until frame 4
  EXPECT_TRUE(journal.empty());
  harness.step();
  EXPECT_EQ(journal, Journal{"until@4"});
}

TEST_F(Routines, FixedStepWaitNeedsAFixedStep) {
  harness.step(0.01f);  // no fixed step yet (h = 0.02)
  host->startRoutine(afterFixedStep(&journal));
  // The two steps add up to 0.02 s, enough for one fixed step, so the wait ends in frame 2.
  harness.step(0.01f);
  EXPECT_EQ(journal, Journal{"fixed@2"});
  host->startRoutine(afterFixedStep(&journal));
  Time::setTimeScale(0.f);
  harness.steps(5);
  EXPECT_EQ(journal.size(), 1u) << "no fixed steps at scale 0";
}

TEST_F(Routines, NestedRoutineRunsToTheEndBeforeTheOuterContinues) {
  host->startRoutine(outer(&journal));
  harness.step();
  // The inner routine's end and the outer one's continuation share frame 1: returning from a
  // nested routine costs no extra frame.
  EXPECT_EQ(journal, (Journal{"outer-begin@0", "inner-begin@0", "inner-end@1", "outer-end@1"}));
}

TEST_F(Routines, StopByHandleNameOrAll) {
  auto a = host->startRoutine(forever(&journal, "a"));
  host->startRoutine(forever(&journal, "b"), "loop");
  host->startRoutine(forever(&journal, "c"), "loop");
  host->startRoutine(forever(&journal, "d"));
  harness.step();
  EXPECT_EQ(journal, (Journal{"a@1", "b@1", "c@1", "d@1"})) << "resumed in start order";
  host->stopRoutine(a);
  // Two routines share this name and both must stop, while the handle above stops just its own.
  // Only "d" is left.
  host->stopRoutine("loop");
  journal.clear();
  harness.step();
  EXPECT_EQ(journal, Journal{"d@2"});
  host->stopAllRoutines();
  journal.clear();
  harness.step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, DisablingKeepsRoutinesDeactivatingAndDestroyingStopThem) {
  host->startRoutine(forever(&journal, "r"));
  host->setEnabled(false);
  harness.step();
  EXPECT_EQ(journal, Journal{"r@1"});
  // Reactivating the object does not bring back the routine that deactivation stopped, so the
  // journal still has one entry.
  object->setActive(false);
  object->setActive(true);
  harness.step();
  EXPECT_EQ(journal.size(), 1u);

  host->startRoutine(forever(&journal, "s"));
  engine::Object::destroy(object);
  // The routine still runs in frame 3, where the destroyed object is flushed at the end, and the
  // two later frames add nothing.
  harness.steps(3);
  EXPECT_EQ(journal, (Journal{"r@1", "s@3"})) << "a pending object still runs its routines until the flush";
  EXPECT_EQ(harness.engine().routines().count(), 0);
}

TEST_F(Routines, StartOnAnInactiveHostIsRefused) {
  object->setActive(false);
  auto handle = host->startRoutine(afterNextFrame(&journal), "Blink");
  EXPECT_FALSE(handle);
  // Not even the part before the first wait has run, otherwise "begin" would be noted.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(
      engine::Log::contains("routine Blink not started: Host is inactive", engine::LogLevel::Warning));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
  host->startRoutine(throwsAfterAFrame(&journal), "Fragile");
  host->startRoutine(outerOfThrowing(&journal));
  host->startRoutine(forever(&journal, "steady"));
  // Both failures happen in frame 1, before the third routine gets its turn. It resumes in that
  // frame and the next, and is the one still counted at the end.
  harness.steps(2);
  EXPECT_EQ(journal, (Journal{"throwing@1", "steady@1", "steady@2"}));
  EXPECT_TRUE(engine::Log::contains("routine Fragile of Probe on 'Host': routine failed",
                                    engine::LogLevel::Exception));
  EXPECT_TRUE(engine::Log::contains("nested failure", engine::LogLevel::Exception));
  EXPECT_EQ(harness.engine().routines().count(), 1);
}

TEST_F(Routines, RoutineStoppingItselfEndsAtItsNextSuspension) {
  host->onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    // The lambda captures nothing and takes its pointers as parameters: these are copied into the
    // coroutine, whereas captures would live in a temporary that is gone after this statement.
    self.startRoutine([](Journal* j, Probe* owner) -> Routine {
      mark(j, "before-stop");
      // The routine is executing when it is stopped, so the code up to its next wait still runs,
      // and the wait then never resumes.
      owner->stopAllRoutines();
      mark(j, "still-running");
      co_await engine::NextFrame{};
      mark(j, "never");
    }(&journal, &self));
  };
  harness.steps(3);
  EXPECT_EQ(journal, (Journal{"before-stop@1", "still-running@1"}));
}

TEST_F(Routines, OperationsThatReportCompletionArePolled) {
  auto op = std::make_shared<FakeOperation>();
  host->startRoutine(awaitOperation(&journal, op));
  harness.steps(3);
  EXPECT_TRUE(journal.empty());
  // Three frames of polling found the operation unfinished. Set between frames, the flag is seen
  // in frame 4.
  op->done = true;
  harness.step();
  EXPECT_EQ(journal, Journal{"loaded@4"});
}
