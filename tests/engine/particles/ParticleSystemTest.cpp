/*
 * Steps a particle system through frames of 0.1 s and checks what its clock, state flags and
 * particle count report after each command. The tests share a fixture, built anew for each of
 * them, that owns the engine and hands out a short burst which is already playing when its
 * component has been added. Times follow from frame counts: 5 frames of delay, 10 of emission,
 * then up to 5 more while the last particles live out.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

using engine::ParticleSystem;
using engine::SceneObject;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  // One-second burst: delay 0.5, duration 1, lifetime up to 0.5; not looping.
  ParticleSystem* burst(SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::create("Fx", parent ? &parent->transform() : nullptr);
    auto* p = o->addComponent<ParticleSystem>();
    // These are set after the component was added, but before a frame has run, so the clock has
    // not moved yet under other values.
    p->main.loop = false;
    p->main.duration = 1.f;
    p->main.startDelay = 0.5f;
    p->main.startLifetime = {0.2f, 0.5f};
    return p;
  }
  engine::testing::EngineHarness h{{.dt = 0.1f}};
};

TEST_F(ParticleSystemTest, NonLoopingLifeRunsFromDelayThroughDurationAndLongestLifetime) {
  ParticleSystem* p = burst();  // playOnAwake started it
  struct Check {
    int frames;
    bool emitting;
    bool alive;
  };
  // Emission spans 0.5 to 1.5 s and the last particle may live until 2.0 s. The checks fall at
  // 0.3, 0.6, 1.6 and 2.1 s, off every boundary, so rounding in the summed steps cannot tip them.
  const Check checks[] = {{3, false, true}, {3, true, true}, {10, false, true}, {5, false, false}};
  int total = 0;
  for (const Check& c : checks) {
    h.steps(c.frames);
    total += c.frames;
    EXPECT_EQ(p->isEmitting(), c.emitting) << "after " << total << " frames";
    EXPECT_EQ(p->isAlive(), c.alive) << "after " << total << " frames";
    EXPECT_EQ(p->isPlaying(), c.alive) << "after " << total << " frames";
  }
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStoppedAndScaledTimeStopsTheClock) {
  ParticleSystem* p = burst();
  p->main.loop = true;
  // 10 s, far past the 2 s at which the burst ends without looping.
  h.steps(100);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_TRUE(p->isEmitting());
  float before = p->time();
  engine::Time::setTimeScale(0.f);
  h.steps(3);
  EXPECT_FLOAT_EQ(p->time(), before);
  p->main.useUnscaledTime = true;
  h.steps(3);
  EXPECT_NE(p->time(), before);
  engine::Time::setTimeScale(1.f);
  // Stopping drops the live particles at once; they do not live out their time.
  p->stop();
  EXPECT_FALSE(p->isAlive());
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayRestartsAndPauseHolds) {
  ParticleSystem* p = burst();
  h.steps(8);
  p->pause();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isAlive());
  // A running clock would go from 0.8 to 2.8 s here and the system would be dead.
  h.steps(20);
  EXPECT_TRUE(p->isAlive());
  p->play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.f);
  // 0.4 s is still delay. Had play() resumed from 0.8 s, the system would be at 1.2 s and
  // emitting.
  h.steps(4);
  EXPECT_FALSE(p->isEmitting());  // inside the start delay again
}

TEST_F(ParticleSystemTest, ClearEmptiesTheParticlesButKeepsTheClock) {
  ParticleSystem* p = burst();
  p->main.loop = true;
  h.steps(10);
  EXPECT_EQ(p->particleCount(), 5);  // 10/s for the last 0.5 s of lifetime
  p->clear();
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isEmitting());
  // 0.2 s at 10/s gives two; a clock sent back to zero would be in the delay and give none.
  h.steps(2);
  EXPECT_EQ(p->particleCount(), 2);
}

TEST_F(ParticleSystemTest, DeactivationStopsAndReactivationReplaysOnAwake) {
  ParticleSystem* p = burst();
  // 0.7 s is past the delay, so the clock has left zero and the reset below can be seen.
  h.steps(7);
  p->sceneObject().setActive(false);
  EXPECT_FALSE(p->isAlive());
  p->sceneObject().setActive(true);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.f);
}

TEST_F(ParticleSystemTest, WithChildrenCoversActiveSubtreeAndSimulateRewinds) {
  ParticleSystem* root = burst();
  ParticleSystem* child = burst(&root->sceneObject());
  ParticleSystem* hidden = burst(&root->sceneObject());
  hidden->sceneObject().setActive(false);
  root->stop();
  EXPECT_FALSE(child->isAlive());
  root->simulate(0.7f);
  EXPECT_TRUE(child->isPaused());
  // time() leaves out the delay: 0.7 - 0.5 = 0.2.
  EXPECT_NEAR(child->time(), 0.2f, 1e-5f);
  EXPECT_FALSE(hidden->isAlive());
  root->simulate(0.f, true, true);
  EXPECT_FLOAT_EQ(root->time(), 0.f);
  EXPECT_FLOAT_EQ(child->time(), 0.f);
  // false keeps the call to the root, so the child stays as simulate() left it.
  root->play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
}

}  // namespace
