/*
 * Checks how an Animator picks its state from parameters, how controller text is parsed, and how
 * ClipAnimation plays named clips. The Animator tests set parameters, step a frame and read the
 * state name, since selection after a change is seen on the next frame. The parser tests need no
 * engine, while the clip tests run time forward and look at what still plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::Animator;
using engine::AnimatorController;
using engine::ClipAnimation;

namespace {

// Order decides: with AnimEnum 1 and Hurt true all three states match, and HurtRun wins by being
// first. Idle is not listed as a state; it is the fallback when none match. The kind of each
// default value sets the parameter's type, so 0.0 makes Speed a float.
constexpr const char* kController = R"({
  "defaultState": "Idle",
  "parameters": {"AnimEnum": 0, "Hurt": false, "Speed": 0.0},
  "states": [
    {"name": "HurtRun", "when": {"AnimEnum": 1, "Hurt": true}},
    {"name": "Run", "when": {"AnimEnum": 1}},
    {"name": "Hurt", "when": {"Hurt": true}}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>();
    std::string error;
    auto controller = AnimatorController::parse(kController, "Arts/Animator/Hero.controller", error);
    // A fatal failure in SetUp keeps the test body from running, so no test reaches a null
    // animator.
    ASSERT_NE(controller, nullptr) << error;
    animator = engine::SceneObject::create("Hero")->addComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);
  }
  std::unique_ptr<engine::testing::EngineHarness> harness;
  // Not owned here: the component belongs to the scene object it was added to.
  Animator* animator = nullptr;
};

// One row: the two parameters to set and the state they should select.
struct Selection {
  int animEnum;
  bool hurt;
  const char* state;
};

TEST_F(AnimatorTest, TheFirstStateWhoseConditionsAllHoldPlays) {
  EXPECT_EQ(animator->currentStateName(), "Idle");  // selected as soon as the controller is set
  // The rows share one animator, so each also tests the change from the row before. An AnimEnum of
  // 2 equals no condition and falls back to Idle.
  const Selection cases[] = {
      {1, false, "Run"}, {1, true, "HurtRun"}, {0, true, "Hurt"}, {2, false, "Idle"}, {0, false, "Idle"}};
  for (const Selection& c : cases) {
    SCOPED_TRACE(c.state);
    animator->setInteger("AnimEnum", c.animEnum);
    animator->setBool("Hurt", c.hurt);
    harness->step();
    EXPECT_EQ(animator->currentStateName(), c.state);
  }
}

TEST_F(AnimatorTest, APlayedStateHoldsUntilAParameterChanges) {
  // Wave is not in the controller, yet play() takes the name. It holds for three frames although
  // the parameters alone would select Idle; only the changed parameter starts a new selection.
  animator->play("Wave");
  harness->steps(3);
  EXPECT_EQ(animator->currentStateName(), "Wave");
  animator->setInteger("AnimEnum", 1);
  harness->step();
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ParametersKeepTheirTypesAndUnknownNamesAreWarnedAbout) {
  animator->setFloat("Speed", 2.5f);
  EXPECT_EQ(animator->getFloat("Speed"), 2.5f);
  // The result is 0 rather than 2, because values are not converted between types.
  EXPECT_EQ(animator->getInteger("Speed"), 0);  // a float read as an integer
  EXPECT_FALSE(animator->getBool("AnimEnum"));
  animator->setInteger("Jump", 1);
  EXPECT_TRUE(engine::Log::contains("Animator: parameter 'Jump' does not exist", engine::LogLevel::Warning));
  harness->step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // A new controller starts from its own defaults.
  animator->setInteger("AnimEnum", 1);
  std::string error;
  animator->setRuntimeAnimatorController(AnimatorController::parse(kController, "again", error));
  EXPECT_EQ(animator->getInteger("AnimEnum"), 0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST(AnimatorControllerText, WhatIsNotAnObjectIsRefused) {
  // Empty text, an array, a cut-off object and a bare string give the same null and the same
  // message, so callers cannot tell bad syntax from a wrong root type.
  for (const char* text : {"", "[1, 2]", "{\"states\": ", "\"Idle\""}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_EQ(AnimatorController::parse(text, "bad", error), nullptr);
    EXPECT_EQ(error, "not a controller");
  }
  std::string error;
  // Names that are not texts read as empty rather than ending the load.
  auto odd = AnimatorController::parse(
      R"({"defaultState": 5, "parameters": {"Name": "text"}, "states": [3, {"name": "A"}, {"name": 7}]})",
      "odd", error);
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(odd->parameters.empty());  // only numbers and bools are parameters
  EXPECT_EQ(odd->defaultState, "");
  // Three entries were given: the bare 3 is dropped, while the object named 7 stays with an empty
  // name.
  ASSERT_EQ(odd->states.size(), 2u);
  EXPECT_EQ(odd->states[0].name, "A");
  EXPECT_EQ(odd->states[1].name, "");
}

// Puts two clips, of 1 s and 0.5 s, on an object named Hero, the name the warning text has to
// contain.
class ClipAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>();
    clips = engine::SceneObject::create("Hero")->addComponent<ClipAnimation>();
    clips->addClip("idle", 1.f);
    clips->addClip("wave", 0.5f);
  }
  std::unique_ptr<engine::testing::EngineHarness> harness;
  ClipAnimation* clips = nullptr;
};

TEST_F(ClipAnimationTest, AClipStopsAtItsEndUnlessClipsLoop) {
  ASSERT_TRUE(clips->play("wave"));
  // 0.4 s is still inside the 0.5 s clip; the next 0.2 s passes its end.
  harness->runFor(0.4f);
  EXPECT_TRUE(clips->isPlaying("wave"));
  harness->runFor(0.2f);
  EXPECT_FALSE(clips->isPlaying());

  clips->wrapLoop = true;
  ASSERT_TRUE(clips->play("wave"));
  // 1.3 s covers two full cycles and part of a third, so the reported time must have wrapped back
  // below the clip's length.
  harness->runFor(1.3f);
  EXPECT_TRUE(clips->isPlaying("wave"));
  EXPECT_GE(clips->time(), 0.f);
  EXPECT_LT(clips->time(), 0.5f);
}

TEST_F(ClipAnimationTest, AnUnknownClipIsWarnedAboutAndLeavesTheCurrentOne) {
  ASSERT_TRUE(clips->play("idle"));
  EXPECT_FALSE(clips->play("run"));
  EXPECT_TRUE(clips->isPlaying("idle"));
  EXPECT_TRUE(engine::Log::contains(
      "The AnimationClip 'run' used by the Animation component 'Hero' must be added first",
      engine::LogLevel::Warning));
  // Stopping also rewinds, so the time reads 0 rather than where the clip was.
  clips->stop();
  EXPECT_FALSE(clips->isPlaying());
  EXPECT_EQ(clips->time(), 0.f);
}

}  // namespace
