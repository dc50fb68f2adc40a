/*
 * Drives whole frames and checks what runs when: phase and callback order, scaled and fixed time,
 * suspension, quitting and teardown. Probes, hooks and a coroutine append names to the fixture's
 * journal, which the tests compare with the expected sequence. Time is simulated, moving only when
 * a test steps, runs or suspends the harness, and a plain step lasts 1/60 s. The lifetime tests
 * use no fixture and build their own harness, since a second engine would be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/ProbeBehaviour.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

using engine::FramePhase;
using engine::SceneObject;
using engine::Time;
using enginetest::addProbe;
using enginetest::Journal;
using enginetest::only;
using enginetest::Probe;

namespace {

// Both notes fall within the single step of the phase-order test: "routine" between phases 4 and
// 5, "endOfFrame" between phases 8 and 9. The journal must outlive the suspended coroutine, which
// holds only a pointer to it.
engine::Routine nextFrameNote(Journal* j) {
  co_await engine::NextFrame{};
  j->push_back("routine");
  co_await engine::WaitEndOfFrame{};
  j->push_back("endOfFrame");
}

class FrameLoop : public ::testing::Test {
 protected:
  FrameLoop() {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  void recordPhases() {
    for (int p = 0; p < engine::kFramePhaseCount; ++p) {
      // The phase number is captured by value because the hook runs long after the loop variable
      // is gone.
      hooks.push_back(harness.engine().addPhaseHook(
          static_cast<FramePhase>(p), [this, p] { journal.push_back("phase" + std::to_string(p)); }));
    }
  }
  // Members are destroyed in reverse order: the hook tokens, then the engine, then the journal.
  // Probes that write while the engine is torn down therefore still find a live journal.
  Journal journal;
  engine::testing::EngineHarness harness;
  std::vector<engine::ScopedHook> hooks;
};

}  // namespace

TEST_F(FrameLoop, PhasesRunInTheFixedOrder) {
  SceneObject* o = SceneObject::create("Recorder");
  Probe* p = addProbe(*o, journal, "p");
  p->startRoutine(nextFrameNote(&journal));
  // Destruction is deferred, so the object still goes through the whole frame; its onDisable and
  // onDestroy come only after phase 9. That is also why the probe may be used on the next line.
  engine::Object::destroy(o);
  p->onDestroyHook = [](Probe&) {};
  recordPhases();
  // Drops whatever was noted during the setup, so the comparison covers this one frame only.
  journal.clear();
  harness.step(0.02f);  // exactly one fixed step
  Journal expected{"phase0",       "phase1",  "p.start",    "phase2", "p.fixedUpdate", "phase3",
                   "p.update",     "phase4",  "routine",    "phase5", "phase6",        "phase7",
                   "p.lateUpdate", "phase8",  "endOfFrame", "phase9", "p.onDisable",   "p.onDestroy",
                   "phase10",      "phase11", "phase12"};
  EXPECT_EQ(journal, expected);
}

TEST_F(FrameLoop, TimeScaleIsSampledAtFrameBeginAndEveryWriteIsRecorded) {
  harness.step();
  Time::setTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "visible at once";
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60.f) << "but this frame's delta keeps the old scale";
  harness.step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
  // A negative scale is stored as 0, and the write is still recorded, with the clamped value.
  Time::setTimeScale(-3.f);
  EXPECT_EQ(Time::timeScale(), 0.f);
  auto writes = Time::timeScaleWrites();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].oldValue, 1.f);
  EXPECT_EQ(writes[0].newValue, 0.5f);
  EXPECT_EQ(writes[0].frame, 1);
  EXPECT_EQ(writes[1].newValue, 0.f);
  // A record names the source file and line of the code that set the scale, so an unexpected
  // change can be traced to its caller.
  EXPECT_NE(writes[1].file.find("FrameLoopTest.cpp"), std::string::npos);
  EXPECT_GT(writes[1].line, 0);
}

TEST_F(FrameLoop, FixedStepsFollowScaledTime) {
  SceneObject* o = SceneObject::create("Physics");
  addProbe(*o, journal, "p");
  float deltaInStep = 0.f;
  auto fixedStep = harness.engine().addFixedStepHook([&] { deltaInStep = Time::deltaTime(); });
  struct Case {
    float scale;
    int frames;
    size_t steps;
  };
  // 1 s of frames: 50 steps at scale 1, proportionally fewer at 0.3, none at 0.
  for (Case c : {Case{1.f, 60, 50}, Case{0.3f, 60, 15}, Case{0.f, 60, 0}}) {
    Time::setTimeScale(c.scale);
    harness.step();  // the scale applies from the next frame
    // Time left over from the previous scale could add a step to this case, so the count starts
    // from an empty accumulator.
    harness.engine().timeState().fixedAccumulator = 0.0;
    journal.clear();
    harness.steps(c.frames);
    // Sixty frames at scale 0.3 make 0.3 s, and 0.3 / 0.02 is 15 steps. The tolerance of one
    // allows for rounding that puts the last step just inside or outside the run.
    EXPECT_NEAR(static_cast<double>(only(journal, "fixedUpdate").size()), static_cast<double>(c.steps), 1.0)
        << "scale " << c.scale;
  }
  // Inside a fixed step deltaTime gives the step length, whatever the frame length or the time
  // scale.
  EXPECT_FLOAT_EQ(deltaInStep, 0.02f);
}

// Bombs thrown during a physics step start moving in a later step, never in the one that made them.
class StepWatcher : public engine::Behaviour {
 public:
  // Borrowed, and set only after addComponent has returned. That works because the first
  // fixedUpdate comes in a later step.
  std::vector<float>* seen = nullptr;

 protected:
  void fixedUpdate() override { seen->push_back(Time::fixedTime()); }
};

TEST_F(FrameLoop, ABehaviourAddedInAFixedStepJoinsALaterStep) {
  SceneObject* o = SceneObject::create("Thrower");
  std::vector<float> seen;
  float addedAt = -1.f;
  auto fixedStep = harness.engine().addFixedStepHook([&] {
    if (addedAt >= 0.f) return;
    addedAt = Time::fixedTime();
    o->addComponent<StepWatcher>()->seen = &seen;
  });
  // The first 0.05 s frame spends 0.04 s on two steps and carries 0.01 s over, so the second has
  // 0.06 s, about three steps.
  harness.step(0.05f);  // two or three steps of 0.02 s a frame
  harness.step(0.05f);
  ASSERT_FALSE(seen.empty()) << "it joins a later step";
  EXPECT_GT(seen.front(), addedAt) << "not the step that added it";
}

TEST_F(FrameLoop, QuitTearsDownAfterTheRenderPhase) {
  SceneObject* o = SceneObject::create("Quitter");
  SceneObject* off = SceneObject::create("Off");
  Probe* p = addProbe(*o, journal, "p");
  // The lower order puts q before p in the update and quit sequences, although p was added first.
  // Disabling and destroying go by the order of adding instead, so p leads there.
  addProbe(*o, journal, "q", -5);
  addProbe(*off, journal, "off");
  // An inactive object gets neither a quit notice nor an onDisable during the teardown, only its
  // onDestroy.
  off->setActive(false);
  auto quitHook = harness.engine().addQuitHook([this] { journal.push_back("quitHook"); });
  // Two requests in one frame must still lead to a single teardown.
  p->onUpdate = [](Probe&) {
    engine::Application::quit();
    engine::Application::quit();
  };
  auto render = harness.engine().addPhaseHook(FramePhase::Render, [this] { journal.push_back("render"); });
  harness.step();
  Journal tail(std::find(journal.begin(), journal.end(), "render"), journal.end());
  // Quit notices go in update order; the flush goes by component order.
  EXPECT_EQ(tail, (Journal{"render", "q.quit", "p.quit", "quitHook", "p.onDisable", "q.onDisable",
                           "p.onDestroy", "q.onDestroy", "off.onDestroy"}));
  EXPECT_FALSE(engine::Application::isPlaying());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(harness.engine().finished());
  EXPECT_EQ(harness.engine().sceneTree().objectCount(), 0);
  journal.clear();
  harness.step();
  EXPECT_TRUE(journal.empty()) << "no frames after the teardown";
}

TEST_F(FrameLoop, PauseAndFocusReachAwokenActiveBehavioursInUpdateOrder) {
  SceneObject* a = SceneObject::create("A");
  SceneObject* hidden = SceneObject::create("Hidden");
  addProbe(*a, journal, "late", 5);
  addProbe(*a, journal, "early", -5);
  Probe* disabled = addProbe(*a, journal, "disabled");
  disabled->setEnabled(false);
  addProbe(*hidden, journal, "hidden");
  hidden->setActive(false);
  journal.clear();
  harness.suspend(2.f);
  // Blur reaches every listed probe before the first pause, and on the way back resume comes
  // before focus. A disabled component on an active object is still told; one on an inactive
  // object is not.
  EXPECT_EQ(journal, (Journal{"early.blur", "disabled.blur", "late.blur", "early.pause", "disabled.pause",
                              "late.pause", "early.resume", "disabled.resume", "late.resume", "early.focus",
                              "disabled.focus", "late.focus"}));
}

TEST_F(FrameLoop, SuspendAdvancesRealtimeAndTheWallClockButNotFrameTime) {
  // Six frames of 1/60 s make the 0.1 s of frame time that must still stand after the suspension.
  harness.steps(6);
  auto utcBefore = engine::Clock::utcNow();
  double realBefore = Time::realtimeAsDouble();
  harness.suspend(30.f);
  EXPECT_NEAR(Time::realtimeAsDouble() - realBefore, 30.0, 1e-9);
  EXPECT_EQ(engine::Clock::utcNow() - utcBefore, std::chrono::milliseconds(30000));
  EXPECT_NEAR(Time::timeAsDouble(), 0.1, 1e-6);
}

TEST_F(FrameLoop, HarnessClockStartsAt2024AndCanBeSetAndZoned) {
  using namespace std::chrono;
  EXPECT_EQ(engine::Clock::utcNow(), sys_days(year(2024) / 1 / 1));
  harness.runFor(1.f);
  EXPECT_EQ(floor<seconds>(engine::Clock::utcNow()), sys_days(year(2024) / 1 / 1) + seconds(1));
  harness.setUtcNow(sys_days(year(2025) / 6 / 1));
  // 480 minutes are 8 hours, so midnight UTC reads as 08:00 local time.
  harness.clock().setOffsets(minutes(480), minutes(480));
  EXPECT_EQ(engine::Clock::localNow().time_since_epoch(),
            (sys_days(year(2025) / 6 / 1) + hours(8)).time_since_epoch());
}

TEST_F(FrameLoop, RunUntilStopsAtThePredicateOrTheLimit) {
  EXPECT_TRUE(harness.runUntil([] { return Time::frameCount() >= 10; }, 5.f));
  EXPECT_EQ(Time::frameCount(), 10);
  // A predicate that stays false uses up the whole limit: 1 s is 60 frames, which takes the count
  // from 10 to 70.
  EXPECT_FALSE(harness.runUntil([] { return false; }, 1.f));
  EXPECT_EQ(Time::frameCount(), 70);
}

TEST(EngineLifetime, OnlyOneEngineAtATime) {
  engine::testing::EngineHarness harness;
  EXPECT_EQ(engine::Engine::current(), &harness.engine());
  EXPECT_THROW(engine::Engine second, std::logic_error);
}

TEST(EngineLifetime, HarnessDataFolderIsFreshAndRemoved) {
  // Declared outside the block so that the folder can be looked up after the harness is gone.
  std::string path;
  {
    engine::testing::EngineHarness harness;
    path = engine::Application::persistentDataPath();
    EXPECT_EQ(path, harness.dataPath());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(EngineLifetime, HeadlessRunClampsLongFramesAndEndsOnQuit) {
  engine::testing::EngineHarness harness;
  engine::HeadlessBackend backend(2.0);  // every real frame takes 2 s
  int frames = 0;
  auto counter = harness.engine().addPhaseHook(FramePhase::Update, [&] {
    // A real frame of 2 s is cut to 1/3 s before the game sees it, so a long stall cannot turn
    // into one huge step.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 3.f);
    if (++frames == 3) engine::Application::quit();
  });
  harness.engine().run(backend);
  EXPECT_EQ(frames, 3);
}

TEST_F(FrameLoop, TeardownAlsoTakesObjectsCreatedByDestroyHooks) {
  SceneObject* o = SceneObject::create("Spawner");
  Probe* p = addProbe(*o, journal, "p");
  // This object appears while the teardown is already destroying others. The teardown has to go on
  // until the scene is empty, or the orphan would outlive it.
  p->onDestroyHook = [this](Probe&) { addProbe(*SceneObject::create("Orphan"), journal, "orphan"); };
  harness.engine().teardown();
  EXPECT_EQ(harness.engine().sceneTree().objectCount(), 0);
  EXPECT_EQ(journal.back(), "orphan.onDestroy");
}
