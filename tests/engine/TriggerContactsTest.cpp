// The 2D trigger contacts after each fixed step: which pairs count, the order of the calls, and what a
// move, a disable, a destroy and an excluded layer pair end.
#include <gtest/gtest.h>

#include <cmath>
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

// One list for all probes, so the order of calls between objects can be checked. It outlives each
// test, hence the clear in SetUp.
std::vector<std::string> calls;

// Writes the object that was told first and the one it met second, so each side of a contact
// leaves its own line.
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

  // Makes a trigger of default size with a probe. The body flag matters because a pair counts only
  // if at least one side has a Rigidbody2D.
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
  // Pairs come in order of creation, and within a pair the older object is told first: wall and
  // shot, then shot and other wall.
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"wall enter shot", "shot enter wall", "shot enter other wall",
                                             "other wall enter shot"}));
  calls.clear();
  FixedStep();
  EXPECT_TRUE(calls.empty()) << "a lasting overlap enters once";
  // The move itself calls nothing; the next fixed step finds the overlap gone and sends the exits
  // in the same order as the enters.
  shot->transform().setPosition(Vector3(-5.f, 0.f, 0.f));
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"wall exit shot", "shot exit wall", "shot exit other wall",
                                             "other wall exit shot"}));
  (void)wall;
}

TEST_F(TriggerContactsTest, ContactsRunOnlyInFixedStepsAndNotAtScaleZero) {
  Box("wall", Vector3(), false);
  Box("shot", Vector3(), true);
  // At scale 0 no game time passes, so five frames add up to no fixed step at all.
  engine::Time::setTimeScale(0.f);
  harness->steps(5);
  EXPECT_TRUE(calls.empty());
  engine::Time::setTimeScale(1.f);
  harness->step(0.01f);
  EXPECT_TRUE(calls.empty()) << "half a step";
  // The two frames of 0.01 now make one whole fixed step, which tells each side of the single pair
  // once.
  harness->step(0.01f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TriggerContactsTest, ADisabledColliderExitsAndADestroyedOneLeavesItsPartnerUntold) {
  engine::SceneObject* wall = Box("wall", Vector3(), false);
  engine::SceneObject* shot = Box("shot", Vector3(), true);
  engine::SceneObject* ghost = Box("ghost", Vector3(), true);
  FixedStep();
  calls.clear();
  // Only the wall's two pairs end. The shot and the ghost still overlap each other, so no line
  // names that pair.
  wall->getComponent<engine::BoxCollider2D>()->setEnabled(false);
  FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"wall exit shot", "shot exit wall", "wall exit ghost",
                                             "ghost exit wall"}));
  // Brings all three pairs back, and clears the enters this causes before the destroy is tried.
  wall->getComponent<engine::BoxCollider2D>()->setEnabled(true);
  FixedStep();
  calls.clear();
  engine::Object::destroy(ghost);
  // A step of zero length ends the frame, which carries out the destroy without running a fixed
  // step. The next fixed step then finds the ghost already gone and sends no exit to its partners.
  harness->step(0.f);
  FixedStep();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(harness->engine().contacts().overlapCount(), 1) << "the wall and the shot";
  (void)shot;
}

TEST_F(TriggerContactsTest, AnExcludedLayerPairNeverMeetsAndACircleUsesItsLargestScale) {
  // The pick-up and the same-side box share one position and one of them has a body, so only this
  // exclusion keeps them apart. The round object stays on its default layer and meets both.
  harness->engine().contacts().setLayerCollision(8, 9, false);
  Box("pick-up", Vector3(), false, 8);
  Box("same side", Vector3(), true, 9);
  engine::SceneObject* round = engine::SceneObject::create("round");
  round->transform().setPosition(Vector3(1.4f, 0.f, 0.f));
  // The scales differ so that the choice shows: the x scale would give radius 0.25 and reach only
  // x = 1.15.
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
  // A grid of 10 by 6, spaced 0.7 apart. The walls have no bodies, so overlaps among themselves do
  // not count.
  for (int i = 0; i < 60; ++i) {
    engine::SceneObject* w = engine::SceneObject::create("w" + std::to_string(i));
    w->transform().setPosition(
        Vector3(static_cast<float>(i % 10) * 0.7f, static_cast<float>(i / 10) * 0.7f, 0.f));
    auto* box = w->addComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    // Wall 7 is centred at x = 4.9 and spans 1.9 to 7.9, so a sweep along x must keep it open past
    // many boxes that start after it.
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
    // Each shot has a body, so shots count against each other too. Comparing addresses takes each
    // such pair once and never a shot with itself.
    for (auto* o : shots)
      expected += o < s && sb.overlaps(o->getComponent<engine::BoxCollider2D>()->worldBounds());
  }
  FixedStep();
  EXPECT_EQ(harness->engine().contacts().overlapCount(), expected);
  // Makes sure the layout gives enough pairs for the comparison to mean something.
  EXPECT_GT(expected, 8);
}

// A body counts on the collider's object or an ancestor, from the moment it is there until it leaves:
// added late, destroyed, or the collider moved out from under it.
TEST_F(TriggerContactsTest, ABodyCountsWhileItSitsOnTheColliderOrAnAncestor) {
  enum class Change { addBodyLater, destroyBody, moveOutFromUnderIt, activateTheBodysParent };
  const struct {
    Change change;
    int overlapsBefore;
    int overlapsAfter;
  } cases[] = {{Change::addBodyLater, 0, 1},
               {Change::destroyBody, 1, 0},
               {Change::moveOutFromUnderIt, 1, 0},
               {Change::activateTheBodysParent, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.change));
    // The fixture is set up once per test, so each case rebuilds it by hand, dropping the old
    // engine before making the next.
    TearDown();
    SetUp();
    Box("wall", Vector3(), false);
    engine::SceneObject* holder = engine::SceneObject::create("holder");
    // While the holder is inactive, the shot placed under it has no contacts, so this case starts
    // at 0.
    if (c.change == Change::activateTheBodysParent) holder->setActive(false);
    if (c.change != Change::addBodyLater) holder->addComponent<engine::Rigidbody2D>();
    // The shot has no body of its own, so only the holder's can make its pair with the wall count.
    // All three sit at the origin, so changing the parent does not move the shot off the wall.
    engine::SceneObject* shot = Box("shot", Vector3(), false);
    shot->transform().setParent(&holder->transform());
    FixedStep();
    EXPECT_EQ(harness->engine().contacts().overlapCount(), c.overlapsBefore);
    switch (c.change) {
      case Change::addBodyLater:
        holder->addComponent<engine::Rigidbody2D>();
        break;
      case Change::destroyBody:
        engine::Object::destroy(holder->getComponent<engine::Rigidbody2D>());
        break;
      case Change::moveOutFromUnderIt:
        // The shot still overlaps the wall, but no body is left on it or above it.
        shot->transform().setParent(nullptr);
        break;
      case Change::activateTheBodysParent:
        holder->setActive(true);
        break;
    }
    harness->step(0.f);  // a destroy lands at the frame's end
    FixedStep();
    EXPECT_EQ(harness->engine().contacts().overlapCount(), c.overlapsAfter);
  }
}

// Step after step, with colliders moving, many joining at once and some leaving, the pairs the sweep keeps
// are those a test of every pair finds.
TEST_F(TriggerContactsTest, TheSweepKeepsFindingEveryPairAsThingsMoveJoinAndLeave) {
  std::vector<engine::SceneObject*> all;
  // Small drifts, with one step that mirrors the whole field and so reverses the order.
  auto place = [](engine::SceneObject* o, int i, int step) {
    // Spreads the objects over x from 0 to 6 and y from 0 to 4, then drifts each left, right or
    // not at all by i % 3. For i = 5 at step 2, 35 * 0.37 = 12.95 leaves 0.95, and the drift of
    // 0.12 makes 1.07.
    const float t = static_cast<float>(i * 7);
    float x = std::fmod(t * 0.37f, 6.f) + 0.06f * static_cast<float>(step * (i % 3 - 1));
    // From step 6 on x stays mirrored, so the order reverses once, between steps 5 and 6: i = 5
    // goes from 1.25 to 4.69.
    if (step >= 6) x = 6.f - x;
    o->transform().setPosition(Vector3(x, std::fmod(t * 0.23f, 4.f), 0.f));
  };
  auto add = [&](int n, bool body) {
    for (int i = 0; i < n; ++i) {
      auto* o = Box((body ? "b" : "c") + std::to_string(all.size()), Vector3(), body);
      // Widths run from 0.4 to 0.7, so the order of left edges is not simply that of the centres.
      o->getComponent<engine::BoxCollider2D>()->size = engine::Vector2(0.4f + 0.1f * (i % 4), 0.5f);
      all.push_back(o);
    }
  };
  // The slow reference count. It has to follow the same rules as the contacts: both colliders
  // enabled, a body on at least one side, and bounds that overlap.
  auto expected = [&] {
    int pairs = 0;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        auto* a = all[i]->getComponent<engine::BoxCollider2D>();
        auto* b = all[j]->getComponent<engine::BoxCollider2D>();
        if (!a->enabled() || !b->enabled()) continue;
        // Looking on the object itself is enough, because nothing in this test has a parent.
        const bool body =
            all[i]->getComponent<engine::Rigidbody2D>() || all[j]->getComponent<engine::Rigidbody2D>();
        pairs += body && a->worldBounds().overlaps(b->worldBounds());
      }
    return pairs;
  };
  add(40, false);
  add(10, true);
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    if (step == 4) add(60, false);  // more than the order of the last step can absorb cheaply
    // Turns off every fifth collider, 22 of the 110, for the rest of the run; 40 and 45 among them
    // carry bodies.
    if (step == 8)
      for (size_t i = 0; i < all.size(); i += 5)
        all[i]->getComponent<engine::BoxCollider2D>()->setEnabled(false);
    // Everything is placed before the fixed step and stays put after it, so the reference count
    // sees the positions the contacts were found at.
    for (size_t i = 0; i < all.size(); ++i) place(all[i], static_cast<int>(i), step);
    FixedStep();
    EXPECT_EQ(harness->engine().contacts().overlapCount(), expected());
  }
}

}  // namespace
