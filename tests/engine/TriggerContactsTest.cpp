// The 2D trigger contacts after each fixed step: which pairs count, the order of the calls, and what a
// move, a disable, a destroy and an excluded layer pair end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

namespace {

using engine::Vector3;

std::vector<std::string> calls;

class ContactProbe : public engine::Behaviour {
 protected:
  void onTriggerEnter(engine::Collider2D& other) override {
    calls.push_back(name() + " enter " + other.sceneObject().name());
  }
  void onTriggerExit(engine::Collider2D& other) override {
    calls.push_back(name() + " exit " + other.sceneObject().name());
  }
};

class TriggerContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    calls.clear();
    harness = std::make_unique<engine::testing::EngineHarness>();
  }
  void TearDown() override { harness.reset(); }

  engine::SceneObject* Box(const std::string& name, Vector3 at, bool body, int layer = 0) {
    engine::SceneObject* o = engine::SceneObject::create(name);
    o->layer = layer;
    o->transform().setPosition(at);
    o->addComponent<engine::BoxCollider2D>()->isTrigger = true;
    if (body) o->addComponent<engine::Rigidbody2D>();
    o->addComponent<ContactProbe>();
    return o;
  }
  // One fixed step exactly.
  void FixedStep() { harness->step(engine::Time::fixedDeltaTime()); }

  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(TriggerContactsTest, ANewOverlapWithABodyEntersOnceOlderObjectFirstAndEndsWhenItMovesAway) {
  engine::SceneObject* wall = Box("wall", Vector3(0.f, 0.f, 0.f), false);
  engine::SceneObject* shot = Box("shot", Vector3(0.5f, 0.5f, 0.f), true);
  Box("other wall", Vector3(0.6f, 0.f, 0.f), false);  // meets the wall, but neither is a body
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"wall enter shot", "shot enter wall", "shot enter other wall",
                                             "other wall enter shot"}));
  calls.clear();
  FixedStep();
  EXPECT_TRUE(calls.empty()) << "a lasting overlap enters once";
  shot->transform().setPosition(Vector3(-5.f, 0.f, 0.f));
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"wall exit shot", "shot exit wall", "shot exit other wall",
                                             "other wall exit shot"}));
  (void)wall;
}

TEST_F(TriggerContactsTest, ContactsRunOnlyInFixedStepsAndNotAtScaleZero) {
  Box("wall", Vector3(), false);
  Box("shot", Vector3(), true);
  engine::Time::setTimeScale(0.f);
  harness->steps(5);
  EXPECT_TRUE(calls.empty());
  engine::Time::setTimeScale(1.f);
  harness->step(0.01f);
  EXPECT_TRUE(calls.empty()) << "half a step";
  harness->step(0.01f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TriggerContactsTest, ADisabledColliderExitsAndADestroyedOneLeavesItsPartnerUntold) {
  engine::SceneObject* wall = Box("wall", Vector3(), false);
  engine::SceneObject* shot = Box("shot", Vector3(), true);
  engine::SceneObject* ghost = Box("ghost", Vector3(), true);
  FixedStep();
  calls.clear();
  wall->getComponent<engine::BoxCollider2D>()->setEnabled(false);
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"wall exit shot", "shot exit wall", "wall exit ghost",
                                             "ghost exit wall"}));
  wall->getComponent<engine::BoxCollider2D>()->setEnabled(true);
  FixedStep();
  calls.clear();
  engine::Object::destroy(ghost);
  harness->step(0.f);
  FixedStep();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(harness->engine().contacts().overlapCount(), 1) << "the wall and the shot";
  (void)shot;
}

TEST_F(TriggerContactsTest, AnExcludedLayerPairNeverMeetsAndACircleUsesItsLargestScale) {
  harness->engine().contacts().setLayerCollision(8, 9, false);
  Box("pick-up", Vector3(), false, 8);
  Box("same side", Vector3(), true, 9);
  engine::SceneObject* round = engine::SceneObject::create("round");
  round->transform().setPosition(Vector3(1.4f, 0.f, 0.f));
  round->transform().setLocalScale(Vector3(0.5f, 2.f, 1.f));
  round->addComponent<engine::CircleCollider2D>()->isTrigger = true;  // radius 0.5 * 2 reaches x = 0.4
  round->addComponent<engine::Rigidbody2D>();
  round->addComponent<ContactProbe>();
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"pick-up enter round", "round enter pick-up",
                                             "same side enter round", "round enter same side"}));
}

// The pairs of a body against many colliders, found through the sweep, match a test of every pair.
TEST_F(TriggerContactsTest, TheSweepFindsTheSamePairsAsTestingAll) {
  std::vector<engine::SceneObject*> walls;
  for (int i = 0; i < 60; ++i) {
    engine::SceneObject* w = engine::SceneObject::create("w" + std::to_string(i));
    w->transform().setPosition(
        Vector3(static_cast<float>(i % 10) * 0.7f, static_cast<float>(i / 10) * 0.7f, 0.f));
    auto* box = w->addComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = engine::Vector2(i == 7 ? 6.f : 0.5f, 0.5f);  // one wide box reaches far to the right
    walls.push_back(w);
  }
  int expected = 0;
  std::vector<engine::SceneObject*> shots;
  for (int i = 0; i < 8; ++i) {
    engine::SceneObject* s =
        Box("s" + std::to_string(i),
            Vector3(0.3f + 0.8f * static_cast<float>(i), 0.35f * static_cast<float>(i), 0.f), true);
    shots.push_back(s);
  }
  for (auto* s : shots) {
    const auto sb = s->getComponent<engine::BoxCollider2D>()->worldBounds();
    for (auto* w : walls) expected += sb.overlaps(w->getComponent<engine::BoxCollider2D>()->worldBounds());
    for (auto* o : shots)
      expected += o < s && sb.overlaps(o->getComponent<engine::BoxCollider2D>()->worldBounds());
  }
  FixedStep();
  EXPECT_EQ(harness->engine().contacts().overlapCount(), expected);
  EXPECT_GT(expected, 8);
}

}  // namespace
