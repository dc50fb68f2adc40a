/*
 * Checks easing curves, single tweens and sequences by stepping an engine in frames of 0.1 s and
 * comparing positions with values worked out by hand. A tween is set up through chained calls on
 * its handle, captures its start when it first advances, and by default is killed once it
 * completes. Sequences take tweens over as children and place them on one timeline. A shared
 * journal records callbacks, so tests can check their order as well as their number. Most tests
 * use linear easing, which makes a position read directly as progress.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ProbeBehaviour.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweening.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
using engine::Vector3;
namespace tw = engine::tween;

namespace {

// One point on a curve: the progress put in and the eased value that should come out.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesMatchTheStandardFormulasAtFixedPoints) {
  // In-out rows can be checked by halves: InOutBounce at 0.25 is half of InBounce at 0.5, 0.234375
  // / 2 = 0.1171875. Back and elastic rows go below 0 or above 1, so results must not be clamped.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.25f, 0.0119694f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(engine::evaluateEase(c.ease, c.t), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  // Walks the enum by number, which relies on its values having no gaps and on InOutBounce being
  // last; a curve added after it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(engine::evaluateEase(static_cast<Ease>(e), 0.f), 0.f, 1e-6f) << e;
    EXPECT_NEAR(engine::evaluateEase(static_cast<Ease>(e), 1.f), 1.f, 1e-6f) << e;
  }
}

// Frames of 0.1 s; a box whose local x the tweens drive.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  engine::Transform& box() { return object->transform(); }
  float x() { return box().localPosition().x; }
  // Linear localMoveX so values read as progress.
  Tween slide(float to, float d) { return tw::localMoveX(box(), to, d).setEase(Ease::Linear); }
  // Adds a recorder for each stage of a tween's life. The tag is captured by value because the
  // callbacks run long after this call returns.
  Tween journaled(Tween t, std::string tag) {
    return t.onStart([this, tag] { journal.push_back(tag + ".start"); })
        .onStepComplete([this, tag] { journal.push_back(tag + ".step"); })
        .onComplete([this, tag] { journal.push_back(tag + ".complete"); })
        .onKill([this, tag] { journal.push_back(tag + ".kill"); });
  }

  std::vector<std::string> journal;  // outlives the engine, whose teardown kills the tweens
  // Declared before the object below, because members are built in order and creating a scene
  // object needs the engine.
  engine::testing::EngineHarness h{{.dt = 0.1f}};
  SceneObject* object = SceneObject::create("Box");
};

TEST_F(TweenTest, StartIsCapturedAtTheFirstAdvanceAndTheExactEndIsApplied) {
  Tween t = journaled(slide(10.f, 1.f), "t");
  box().setLocalPosition({2.f, 0.f, 0.f});  // after creation: still the start
  // The captured start is 2, not 0: a tenth of the way from 2 to 10 is 2.8.
  h.step();
  EXPECT_NEAR(x(), 2.8f, 1e-5f);
  h.steps(8);
  EXPECT_TRUE(t.isActive());
  EXPECT_TRUE(journal == (std::vector<std::string>{"t.start"}));
  // Time goes from 0.9 to 1.25 s of a 1 s tween. The end value is compared exactly because it is
  // applied as given, not computed from the progress.
  h.step(0.35f);  // overshoot dropped
  EXPECT_EQ(x(), 10.f);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(journal, (std::vector<std::string>{"t.start", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  // No ease is set here: OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, where linear would give
  // 0.5.
  tw::localMoveX(box(), 1.f, 1.f);
  h.steps(5);
  EXPECT_NEAR(x(), 0.75f, 1e-5f);
}

// One row of the loop table: the loop settings, the single frame to play and the state expected
// after it.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  float frame;        // one frame of this length
  float expectAfter;  // x after that frame
  int steps;          // onStepComplete calls by then
  bool active;
};

// Time beyond a cycle goes into the next. A frame of 0.3 s is one cycle plus 0.05 s, which puts a
// restart at 0.2. Yoyo after 0.4 s is 0.15 s into the way back, 1 - 0.6 = 0.4. Incremental after
// 0.6 s has added two whole cycles and 0.1 s of the third, 2.4.
TEST_F(TweenTest, LoopsCarryLeftoverTimeIntoTheNextCycles) {
  // A linear 0 -> 1 slide of 0.25 s per cycle.
  const LoopCase cases[] = {
      {"restart mid second cycle", 3, LoopType::Restart, 0.3f, 0.2f, 1, true},
      {"three cycles in one frame", 3, LoopType::Restart, 0.9f, 1.f, 3, false},
      {"endless, four cycles in a frame", -1, LoopType::Restart, 1.1f, 0.4f, 4, true},
      {"yoyo comes back", 2, LoopType::Yoyo, 0.4f, 0.4f, 1, true},
      {"yoyo ends at the start", 2, LoopType::Yoyo, 0.6f, 0.f, 2, false},
      {"odd yoyo ends at the end", 3, LoopType::Yoyo, 5.f, 1.f, 3, false},
      {"incremental adds the change", 3, LoopType::Incremental, 0.6f, 2.4f, 2, true},
      {"incremental end", 3, LoopType::Incremental, 1.f, 3.f, 3, false},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each tween captures its start from the box, so the position left by the row before has to be
    // cleared.
    box().setLocalPosition(Vector3::zero());
    int steps = 0;
    Tween t = slide(1.f, 0.25f).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; });
    h.step(c.frame);
    EXPECT_NEAR(x(), c.expectAfter, 1e-4f);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(t.isActive(), c.active);
    // Endless and unfinished rows would otherwise keep moving the box during the next row and
    // count into a variable that is gone.
    t.kill();
  }
}

TEST_F(TweenTest, DelayAppliesOnceAndItsLeftoverCounts) {
  journaled(slide(1.f, 1.f), "t").setDelay(0.25f).setLoops(2);
  // After 0.2 s the 0.25 s delay is still running, so not even onStart has been raised. The third
  // frame ends the delay and leaves 0.05 s for the tween.
  h.steps(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(x(), 0.f);
  h.step();
  EXPECT_EQ(journal, std::vector<std::string>{"t.start"});
  EXPECT_NEAR(x(), 0.05f, 1e-5f);
  // 0.05 + 0.96 is 1.01 s, which leaves 0.01 s for the second cycle.
  h.step(0.96f);  // first cycle ends; the second starts without a delay
  EXPECT_NEAR(x(), 0.01f, 1e-5f);
  h.step(0.5f);
  EXPECT_NEAR(x(), 0.51f, 1e-5f);
}

TEST_F(TweenTest, KillAndCompleteRaiseTheRightCallbacks) {
  // One row: an action taken 0.3 s into a 1 s slide, with the position and the callbacks it should
  // leave behind.
  struct Case {
    const char* name;
    int loops;
    std::function<void(Tween&)> act;
    float expectX;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"kill keeps the value", 1, [](Tween& t) { t.kill(false); }, 0.3f, {"t.start", "t.kill"}},
      {"kill(true) jumps to the end",
       1,
       [](Tween& t) { t.kill(true); },
       1.f,
       {"t.start", "t.step", "t.complete", "t.kill"}},
      {"complete jumps to the end",
       1,
       [](Tween& t) { t.complete(); },
       1.f,
       {"t.start", "t.step", "t.complete", "t.kill"}},
      {"yoyo kill(true) ends at the last cycle's end",
       2,
       [](Tween& t) { t.kill(true); },
       0.f,
       {"t.start", "t.step", "t.step", "t.complete", "t.kill"}},
      {"endless completes the current cycle",
       -1,
       [](Tween& t) { t.kill(true); },
       1.f,
       {"t.start", "t.step", "t.complete", "t.kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box().setLocalPosition(Vector3::zero());
    journal.clear();
    // Every row uses yoyo, which only matters beyond one cycle: two cycles end back at 0 and raise
    // the step callback twice. An endless tween has no last cycle, so it finishes the one it is
    // in.
    Tween t = journaled(slide(1.f, 1.f), "t").setLoops(c.loops, LoopType::Yoyo);
    h.steps(3);
    c.act(t);
    EXPECT_NEAR(x(), c.expectX, 1e-5f);
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(t.isActive());
    // One more frame shows that the killed tween writes nothing further.
    h.step();
    EXPECT_NEAR(x(), c.expectX, 1e-5f);
  }
}

TEST_F(TweenTest, KillBeforeTheFirstAdvanceStillCapturesForTheEnd) {
  box().setLocalPosition({5.f, 0.f, 0.f});
  Tween t = tw::localMoveX(box(), 2.f, 1.f).setRelative();
  // No frame has run, so completing has to capture the start itself: 5 plus the relative 2 gives
  // 7.
  t.kill(true);
  EXPECT_EQ(x(), 7.f);
}

TEST_F(TweenTest, DeadHandlesDoNothing) {
  Tween none;
  // A handle that was never given a tween accepts the whole chain and ignores it, so callers need
  // no check.
  none.setEase(Ease::InQuad).setLoops(3).onComplete([] { FAIL(); }).kill(true);
  EXPECT_FALSE(none.isActive());
  Tween t = slide(1.f, 0.1f);
  // One frame covers the full 0.1 s, so the tween completes and is killed. The restart and the new
  // callback that follow must not bring it back.
  h.step();
  EXPECT_FALSE(t.isActive());
  t.restart();
  t.onComplete([] { FAIL(); });
  h.steps(3);
  EXPECT_EQ(x(), 1.f);
}

TEST_F(TweenTest, DestroyedTargetKillsAtTheFlushWithOnKillOnly) {
  int sets = 0;
  // The box only ties the tween to a lifetime here; the value goes through the getter and setter,
  // so counting setter calls shows each advance.
  Tween t = journaled(tw::to<float>(
                          box(), [] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f),
                      "t");
  h.step();
  EXPECT_EQ(sets, 1);
  // Destruction is queued. The next frame still advances the tween once, which makes the second
  // set, and the flush then kills it without completing it.
  SceneObject::destroy(object);
  EXPECT_TRUE(t.isActive());  // works until the flush
  h.step();
  EXPECT_EQ(sets, 2);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(journal, (std::vector<std::string>{"t.start", "t.kill"}));
  // Two seconds are well past the tween's end, so a tween that was still alive would have shown up
  // in the count.
  h.steps(20);
  EXPECT_EQ(sets, 2);
}

TEST_F(TweenTest, ComponentTargetDiesWithItsComponentOrItsObject) {
  auto* renderer = object->addComponent<engine::SpriteRenderer>();
  // The fade is tied to the renderer and the spin to the transform, so destroying only the
  // renderer must end the first and leave the second.
  Tween fade = tw::fade(*renderer, 0.f, 1.f);
  Tween spin = tw::localRotate(box(), {0.f, 0.f, 90.f}, 1.f);
  h.step();
  engine::Object::destroy(renderer);
  h.step();
  EXPECT_FALSE(fade.isActive());
  EXPECT_TRUE(spin.isActive());
}

TEST_F(TweenTest, InactiveTargetsKeepTweening) {
  // Being inactive does not stop a tween; only destroying its target does.
  object->setActive(false);
  slide(1.f, 0.5f);
  h.steps(5);
  EXPECT_EQ(x(), 1.f);
}

TEST_F(TweenTest, TweenMadeEarlierInTheFrameGetsTheFullDeltaAndOneMadeAtTheTweenPhaseWaits) {
  auto* probe = enginetest::addProbe(*object, journal, "p");
  Tween early;
  // Updates run before the tweens advance, so a slide made here gets the whole 0.1 s of the same
  // frame.
  probe->onUpdate = [&](enginetest::Probe& p) {
    early = slide(1.f, 1.f);
    // Clearing the callback keeps later frames from starting another slide.
    p.onUpdate = nullptr;
  };
  h.step();
  EXPECT_NEAR(x(), 0.1f, 1e-5f);

  SceneObject* other = SceneObject::create("Other");
  Tween late;
  // A delay of 0 fires while the tweens are advancing. The tween made inside has to wait for the
  // next frame, so its target stays at 0 for now.
  tw::delayedCall(other, 0.f,
                  [&] { late = tw::localMoveX(other->transform(), 1.f, 1.f).setEase(Ease::Linear); });
  h.step();
  EXPECT_TRUE(late.isActive());
  EXPECT_EQ(other->transform().localPosition().x, 0.f);
  h.step();
  EXPECT_NEAR(other->transform().localPosition().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, IgnoringTheTimeScaleKeepsMovingAtScaleZero) {
  engine::Time::setTimeScale(0.f);
  Tween scaled = slide(1.f, 1.f);
  SceneObject* other = SceneObject::create("Other");
  // setUpdate(true) makes the tween follow unscaled time: three frames move it to 0.3 while the
  // scaled slide stays at 0. The last argument of delayedCall below does the same, and its 0.25 s
  // run out in the third frame.
  tw::localMoveX(other->transform(), 1.f, 1.f).setEase(Ease::Linear).setUpdate(true);
  int calls = 0;
  tw::delayedCall(
      other, 0.25f, [&] { ++calls; }, true);
  h.steps(3);
  EXPECT_EQ(x(), 0.f);
  EXPECT_NEAR(other->transform().localPosition().x, 0.3f, 1e-5f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(scaled.isActive());
}

TEST_F(TweenTest, FromRelativeAndSnapping) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> configure;
    float afterOneFrame;
    float atEnd;
  };
  // The box starts at 1, the target is 10 and one frame is a tenth of the way. Swapped, it runs
  // from 10 to 1 and reaches 9.1; relative, from 1 to 11 and reaches 2. Both together run from 11
  // back to 1 and reach 10. Snapping turns 1.9 into 2.
  const Case cases[] = {
      {"from swaps start and end", [](Tween& t) { t.from(); }, 9.1f, 1.f},
      {"relative adds to the start", [](Tween& t) { t.setRelative(); }, 2.f, 11.f},
      {"from relative starts offset", [](Tween& t) { t.from().setRelative(); }, 10.f, 1.f},
      {"snapping rounds", [](Tween& t) { t.setSnapping(true); }, 2.f, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box().setLocalPosition({1.f, 0.f, 0.f});
    Tween t = slide(10.f, 1.f);
    c.configure(t);
    h.step();
    EXPECT_NEAR(x(), c.afterOneFrame, 1e-4f);
    t.kill(true);
    EXPECT_NEAR(x(), c.atEnd, 1e-4f);
  }
}

TEST_F(TweenTest, PauseHoldsAndRestartReplaysFromTheCapturedStart) {
  // Without this the tween would be killed on completing and the later restart would do nothing.
  Tween t = slide(1.f, 1.f).setAutoKill(false);
  h.steps(3);
  t.pause();
  // Paused frames do not count: 0.3 s before the pause and seven frames after it make exactly the
  // full second.
  h.steps(3);
  EXPECT_NEAR(x(), 0.3f, 1e-5f);
  EXPECT_FALSE(t.isPlaying());
  t.play();
  h.steps(7);
  EXPECT_EQ(x(), 1.f);
  EXPECT_TRUE(t.isActive());  // kept: no auto-kill
  // The captured start is written back at once, without waiting for a frame.
  t.restart();
  EXPECT_EQ(x(), 0.f);
  h.steps(2);
  EXPECT_NEAR(x(), 0.2f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndThrowingIsContained) {
  // Declared ahead of its value so that the callback can refer to the handle it is attached to.
  Tween t;
  int updates = 0;
  t = slide(1.f, 1.f).onUpdate([&] {
    if (++updates == 2) t.kill();
  });
  // Throws on every update, yet y must still reach its end, and each exception goes to the log
  // instead of leaving the frame.
  tw::localMoveY(box(), 1.f, 0.2f).setEase(Ease::Linear).onUpdate([] { throw std::runtime_error("boom"); });
  h.steps(5);
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(x(), 0.2f, 1e-5f);
  EXPECT_EQ(box().localPosition().y, 1.f);  // went on after the throws
  EXPECT_TRUE(engine::Log::contains("boom", engine::LogLevel::Exception));
}

TEST_F(TweenTest, KillByIdAndByTargetCountWhatTheyKill) {
  SceneObject* other = SceneObject::create("Other");
  slide(1.f, 1.f).setId("a");
  tw::localMoveY(box(), 1.f, 1.f).setId("b");
  tw::localMoveX(other->transform(), 1.f, 1.f).setId("a");
  // The id matches on two different targets. The second call finds nothing, since killed tweens
  // are no longer counted.
  EXPECT_EQ(tw::kill("a"), 2);
  EXPECT_EQ(tw::kill("a"), 0);
  // Only the y tween is left on the box. Passing true completes it, which is why y ends at 1.
  EXPECT_EQ(tw::killTarget(box(), true), 1);
  EXPECT_EQ(box().localPosition().y, 1.f);
  EXPECT_EQ(h.engine().tweens().activeCount(), 0);
}

// Tweens and their targets come and go every frame: the keys the flush looks up are kept in a sorted
// list, and a dead tween's memory and slot serve the next one.
TEST_F(TweenTest, AmongManyTargetsOnlyTheDestroyedOnesLoseTheirTweens) {
  std::vector<SceneObject*> boxes;
  std::vector<Tween> tweens;
  for (int i = 0; i < 30; ++i) {
    boxes.push_back(SceneObject::create("Box" + std::to_string(i)));
    tweens.push_back(tw::localMoveX(boxes.back()->transform(), 1.f, 1.f));
    // Even boxes carry two tweens and odd ones a single tween, so the handle list does not line up
    // with the box list.
    if (i % 2 == 0) tweens.push_back(tw::scale(boxes.back()->transform(), 2.f, 1.f));
  }
  h.step();
  std::vector<bool> destroyed(boxes.size(), false);
  for (size_t i = 0; i < boxes.size(); i += 3) {
    SceneObject::destroy(boxes[i]);
    destroyed[i] = true;
  }
  h.step();
  // Walks the flat handle list next to the boxes, taking two handles for an even box and one for
  // an odd, just as they were made.
  size_t n = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const int own = i % 2 == 0 ? 2 : 1;
    for (int k = 0; k < own; ++k, ++n) EXPECT_EQ(tweens[n].isActive(), !destroyed[i]) << "box " << i;
  }
  h.steps(10);  // the rest end and are released
  EXPECT_EQ(h.engine().tweens().activeCount(), 0);
  for (const Tween& t : tweens) EXPECT_FALSE(t.isActive());

  // New tweens on the survivors take the freed slots: the old handles stay dead and cannot touch them.
  std::vector<Tween> fresh;
  for (size_t i = 0; i < boxes.size(); ++i)
    if (!destroyed[i]) fresh.push_back(tw::localMoveY(boxes[i]->transform(), 3.f, 1.f));
  // If an old handle were matched by slot alone, this would complete the new tween that now lives
  // there.
  for (Tween& t : tweens) t.kill(true);
  for (const Tween& t : fresh) EXPECT_TRUE(t.isActive());
  // Box 0 was destroyed, so box 1 is the first survivor and owns the first of the new tweens.
  SceneObject::destroy(boxes[1]);
  h.step();
  EXPECT_FALSE(fresh[0].isActive());
  EXPECT_EQ(h.engine().tweens().activeCount(), static_cast<int>(fresh.size()) - 1);
  h.steps(10);
  EXPECT_EQ(boxes[2]->transform().localPosition().y, 3.f);
}

TEST_F(TweenTest, FullTurnRotatesThroughWholeTurnsWhileFastTakesTheShortWay) {
  Tween spin = tw::localRotate(box(), {0.f, 0.f, -360.f}, 1.f, engine::RotateMode::FullTurn)
                   .setEase(Ease::Linear)
                   .setLoops(-1);
  // Half of a -360 degree turn is -180, which reads back as 180. After 13 frames the spin is 0.3
  // into its second turn, at -108, read back as 252.
  h.steps(5);
  EXPECT_NEAR(box().localEulerAngles().z, 180.f, 1e-3f);
  h.steps(8);
  EXPECT_NEAR(box().localEulerAngles().z, 360.f - 108.f, 1e-3f);
  // Ends the endless spin so that it does not write the same rotation as the next tween.
  spin.kill();

  box().setLocalEulerAngles({0.f, 0.f, 350.f});
  // From 350 to 10 the short way is 20 degrees up through 360, so the midpoint reads as 0. Going
  // the long way it would be 180.
  tw::localRotate(box(), {0.f, 0.f, 10.f}, 1.f).setEase(Ease::Linear);
  h.steps(5);
  EXPECT_NEAR(box().localEulerAngles().z, 0.f, 1e-2f);
}

TEST_F(TweenTest, LocalPathMovesAtConstantSpeedFromWhereItStarts) {
  box().setLocalPosition({0.f, 0.f, 0.f});
  // The start is not one of the points. The two legs are 3 and 1 long, so 4 s means one unit per
  // second: 2 s ends at x 2, and 3.5 s is halfway up the second leg.
  tw::localPath(box(), {{3.f, 0.f, 0.f}, {3.f, 1.f, 0.f}}, 4.f).setEase(Ease::Linear);
  h.steps(20);  // half the length
  EXPECT_NEAR(box().localPosition().x, 2.f, 1e-4f);
  h.steps(15);
  EXPECT_NEAR(box().localPosition().x, 3.f, 1e-4f);
  EXPECT_NEAR(box().localPosition().y, 0.5f, 1e-4f);
  h.steps(5);
  EXPECT_EQ(box().localPosition(), Vector3(3.f, 1.f, 0.f));
}

TEST_F(TweenTest, FactoriesDriveTheirProperties) {
  auto* renderer = object->addComponent<engine::SpriteRenderer>();
  auto* source = object->addComponent<engine::AudioSource>();
  // All five tweens run side by side and end in the same frame, so each property is compared with
  // its final value.
  tw::scale(box(), 2.f, 0.5f);
  tw::move(box(), {1.f, 2.f, 3.f}, 0.5f);
  tw::fade(*renderer, 0.25f, 0.5f);
  tw::volume(*source, 0.5f, 0.5f);
  tw::color(*renderer, engine::Color::red(), 0.5f);  // made later: its alpha wins
  h.steps(5);
  EXPECT_EQ(box().localScale(), Vector3(2.f, 2.f, 2.f));
  EXPECT_EQ(box().position(), Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(renderer->color, engine::Color::red());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

// Gives the sequence tests the same box, frame length and journal under a suite name of their own.
class SequenceTest : public TweenTest {};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksFollowTheTimeline) {
  SceneObject* other = SceneObject::create("Other");
  engine::Sequence s = tw::sequence();
  // The slide fills 0 to 0.5 s and the joined y move starts with it, ending at 0.3. The callback
  // sits at 0.5, and the other object moves from there to 1.0. Inserted items take absolute times,
  // so z runs from 0.2 to 0.4 without making the timeline longer.
  s.append(slide(1.f, 0.5f))
      .join(tw::localMoveY(box(), 1.f, 0.3f).setEase(Ease::Linear))
      .appendCallback([&] { journal.push_back("cb@0.5"); })
      .append(tw::localMoveX(other->transform(), 2.f, 0.5f).setEase(Ease::Linear))
      .insert(0.2f, tw::localMoveZ(box(), 1.f, 0.2f).setEase(Ease::Linear))
      .insertCallback(0.f, [&] { journal.push_back("cb@0"); });
  s.onComplete([&] { journal.push_back("done"); });
  // At 0.2 s x is 0.2 / 0.5 and y is 0.2 / 0.3 of the way, while the z move has only just been
  // reached.
  h.steps(2);
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  EXPECT_NEAR(box().localPosition().y, 2.f / 3.f, 1e-4f);
  EXPECT_EQ(box().localPosition().z, 0.f);
  EXPECT_EQ(journal, std::vector<std::string>{"cb@0"});
  other->transform().setLocalPosition({1.f, 0.f, 0.f});  // the last child captures when reached
  h.steps(3);
  EXPECT_EQ(x(), 1.f);
  EXPECT_EQ(box().localPosition().z, 1.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"cb@0", "cb@0.5"}));
  // At 0.8 s the last child is 0.3 / 0.5 of the way from its late start of 1 to 2, which is 1.6.
  h.steps(3);
  EXPECT_NEAR(other->transform().localPosition().x, 1.6f, 1e-4f);
  h.steps(3);
  EXPECT_EQ(other->transform().localPosition().x, 2.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"cb@0", "cb@0.5", "done"}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ChildHandlesAreInertAndEndlessChildrenPlayOneCycle) {
  // An endless child would leave the sequence without an end, so it is cut to one cycle and a
  // warning is logged.
  Tween child = slide(1.f, 0.5f).setLoops(-1);
  engine::Sequence s = tw::sequence();
  s.append(child);
  // The sequence owns the tween once it is appended. Neither call through the old handle may reach
  // it, or the slide would not finish below.
  child.setLoops(5).kill(true);
  EXPECT_FALSE(child.isActive());
  EXPECT_TRUE(s.isActive());
  EXPECT_TRUE(engine::Log::contains("endless", engine::LogLevel::Warning));
  h.steps(6);
  EXPECT_EQ(x(), 1.f);
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndFireCallbacksEachCycle) {
  int calls = 0;
  engine::Sequence s = tw::sequence();
  // A cycle lasts 1 s, the slide plus an interval of 0.5 s. After 1.2 s the slide has been rewound
  // and is 0.2 s in again, at 0.4, and the callback has fired once.
  s.append(slide(1.f, 0.5f)).appendCallback([&] { ++calls; }).appendInterval(0.5f).setLoops(3);
  h.steps(12);  // 0.2 into the second cycle
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  EXPECT_EQ(calls, 1);
  // 3.0 s in all: the third cycle ends, with one call for each cycle, and the last one is not
  // rewound.
  h.steps(18);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(x(), 1.f);
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
  engine::Sequence s = tw::sequence();
  s.append(slide(1.f, 0.5f))
      .append(tw::localMoveY(box(), 1.f, 0.5f).setEase(Ease::Linear))
      .setLoops(2, LoopType::Yoyo);
  // 1.3 s is 0.7 s on the timeline, played backwards. There the y move is 0.2 / 0.5 done, and the
  // first slide is still at its end.
  h.steps(13);  // 0.3 back from the end
  EXPECT_EQ(x(), 1.f);
  EXPECT_NEAR(box().localPosition().y, 0.4f, 1e-4f);
  h.steps(7);
  EXPECT_EQ(box().localPosition(), Vector3::zero());
}

TEST_F(SequenceTest, KillWithCompleteAppliesChildrenInOrderAndUnfiredCallbacks) {
  SceneObject* other = SceneObject::create("Other");
  engine::Sequence s = tw::sequence();
  // Both slides drive the same x, so completing them in timeline order is what leaves it at 5 and
  // not 1.
  s.append(slide(1.f, 1.f)).append(slide(5.f, 1.f)).appendCallback([&] { journal.push_back("cb"); });
  s.append(tw::localMoveX(other->transform(), 3.f, 1.f));
  s.onComplete([&] { journal.push_back("done"); }).onKill([&] { journal.push_back("kill"); });
  h.steps(2);
  // Only 0.2 s have run. The callback at 2 s has not fired yet, so completing raises it, before
  // the sequence's own callbacks.
  s.kill(true);
  EXPECT_EQ(x(), 5.f);
  EXPECT_EQ(other->transform().localPosition().x, 3.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"cb", "done", "kill"}));
}

TEST_F(SequenceTest, DiesWithAnyChildsTarget) {
  SceneObject* other = SceneObject::create("Other");
  engine::Sequence s = tw::sequence();
  s.append(slide(1.f, 1.f)).append(tw::localMoveX(other->transform(), 1.f, 1.f));
  s.onComplete([&] { journal.push_back("done"); }).onKill([&] { journal.push_back("kill"); });
  h.step();
  // The second child has not started, but losing its target still ends the whole sequence, with
  // onKill alone.
  SceneObject::destroy(other);
  h.step();
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(journal, std::vector<std::string>{"kill"});
  // Two frames moved x to 0.2, the second of them before the flush. It stays there, so the
  // surviving child does not go on by itself.
  h.steps(20);
  EXPECT_NEAR(x(), 0.2f, 1e-4f);
}

TEST_F(SequenceTest, AStartedSequenceTakesNoMoreItems) {
  engine::Sequence s = tw::sequence();
  s.append(slide(1.f, 1.f));
  // The first frame starts the sequence and fixes its contents.
  h.step();
  Tween late = tw::localMoveY(box(), 1.f, 0.1f);
  // The refused tween is not taken over: it stays active and plays on its own.
  s.append(late);
  EXPECT_TRUE(late.isActive());
  EXPECT_TRUE(engine::Log::contains("takes no more items", engine::LogLevel::Warning));
}

}  // namespace
