/*
 * Checks the life cycle of scene objects and their components: when handles go null, when hooks
 * run and in which order, and when a destroy takes effect. Most tests attach probes that append
 * "name.hook" strings to the shared journal, advance the harness by whole frames, then compare the
 * journal with an expected sequence. A plain destroy only queues its target; the flush late in the
 * same frame disables it, destroys it and empties the handles to it. destroyImmediate does this at
 * once, except when called from a hook inside the subtree being destroyed. Tests that need one
 * stretch of hooks clear the journal first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ProbeBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::Handle;
using engine::Object;
using engine::SceneObject;
using enginetest::addProbe;
using enginetest::Journal;
using enginetest::only;
using enginetest::Probe;

namespace {

class ObjectModel : public ::testing::Test {
 protected:
  // Runs after the harness member has been constructed, so the log is reset once the engine is
  // already up.
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  Journal journal;  // outlives the harness, whose teardown still writes to it
  engine::testing::EngineHarness harness;
};

class PlainThing {};

}  // namespace

TEST_F(ObjectModel, HandleIsEightBytesAndNullOnceFlushed) {
  static_assert(sizeof(Handle<SceneObject>) == 8);
  SceneObject* o = SceneObject::create("Doomed");
  // Taken while the object is alive, so the checks below show the handle turning null by itself.
  // Comparison and the bool test report this quietly, while access through the arrow throws.
  Handle<SceneObject> h(o);
  Object::destroy(o);
  harness.step();
  EXPECT_EQ(h, nullptr);
  EXPECT_FALSE(h);
  EXPECT_THROW((void)h->name(), engine::NullHandleError);
}

TEST_F(ObjectModel, PendingObjectKeepsWorkingUntilTheFlush) {
  SceneObject* o = SceneObject::create("Pending");
  Probe* p = addProbe(*o, journal, "p");
  Handle<Probe> h(p);
  // The request comes in the middle of the update phase. The flush follows lateUpdate in the same
  // frame, so one step shows both the last hook and the emptied handle.
  p->onUpdate = [](Probe& self) { Object::destroy(&self.sceneObject()); };
  harness.step();
  ASSERT_EQ(h, nullptr);
  EXPECT_EQ(only(journal, "lateUpdate"), Journal{"p.lateUpdate"});  // ran after the destroy request

  SceneObject* q = SceneObject::create("Second");
  Object::destroy(q);
  Object::destroy(q);  // a repeat is ignored
  // The destroy calls have only queued the object, so a lookup by name still returns it until the
  // next step.
  EXPECT_EQ(SceneObject::find("Second"), q);
  harness.step();
  EXPECT_EQ(SceneObject::find("Second"), nullptr);
}

TEST_F(ObjectModel, DelayedDestroyWaitsForScaledTime) {
  SceneObject* o = SceneObject::create("Later");
  Handle<SceneObject> h(o);
  // The delay counts scaled seconds. 0.4 leaves the object alive, the next 1.0 adds nothing at
  // scale 0, and a further 0.15 brings the total to 0.55, past 0.5.
  Object::destroy(o, 0.5f);
  harness.runFor(0.4f);
  EXPECT_TRUE(h);
  engine::Time::setTimeScale(0.f);
  harness.runFor(1.f);
  EXPECT_TRUE(h) << "scaled time stands still at scale 0";
  // The scale has to go back to 1 before the last run, or the remaining 0.1 seconds would not
  // elapse.
  engine::Time::setTimeScale(1.f);
  harness.runFor(0.15f);
  EXPECT_FALSE(h);
}

TEST_F(ObjectModel, HandleAsCastsAndLivenessTracksOnlyEngineObjects) {
  SceneObject* o = SceneObject::create("Cast");
  Probe* p = addProbe(*o, journal, "p");
  Handle<engine::Component> c(p);
  EXPECT_EQ(c.as<Probe>().get(), p);
  // A cast to a type the component does not have gives a null handle rather than an exception.
  EXPECT_EQ(c.as<engine::Transform>().get(), nullptr);

  PlainThing plain;
  // PlainThing is no engine object, so there is no lifetime to follow and the handle comes back
  // empty. A handle to a destroyed object also equals nullptr but is not empty, so callers that
  // must tell the two apart have to ask empty().
  EXPECT_TRUE(engine::liveness(&plain).empty());
  Handle<Object> alive = engine::liveness(p);
  EXPECT_FALSE(alive.empty());
  Object::destroyImmediate(p);
  EXPECT_EQ(alive, nullptr);
  EXPECT_FALSE(alive.empty()) << "a dead receiver differs from an untracked one";
}

TEST_F(ObjectModel, SlotReuseDoesNotReviveOldHandles) {
  SceneObject* first = SceneObject::create("A");
  Handle<SceneObject> old(first);
  Object::destroyImmediate(first);
  SceneObject* second = SceneObject::create("B");  // likely takes the freed slot
  // Even if the second object sits in the slot the first one left, the old handle must not resolve
  // to it. A handle that compared the slot alone would return the wrong object here.
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(Handle<SceneObject>(second).get(), second);
}

// The parent's probe deactivates its own object while waking. The first activation therefore stops
// after parent.awake: the parent gets no onEnable and the child is not woken. The second
// activation does not repeat the parent's awake; it enables the parent and then wakes and enables
// the child.
TEST_F(ObjectModel, ChildrenOfAParentThatHidesItselfInAwakeWaitForTheirActivation) {
  SceneObject* parent = SceneObject::create("Parent");
  parent->setActive(false);
  SceneObject* child = SceneObject::create("Child", &parent->transform());
  addProbe(*parent, journal, "parent", 0, [](Probe& self) { self.sceneObject().setActive(false); });
  addProbe(*child, journal, "child");
  EXPECT_TRUE(journal.empty()) << "nothing wakes on an inactive object";

  parent->setActive(true);
  EXPECT_EQ(journal, (Journal{"parent.awake"}));

  journal.clear();
  parent->setActive(true);
  EXPECT_EQ(journal, (Journal{"parent.onEnable", "child.awake", "child.onEnable"}));
}

TEST_F(ObjectModel, AddComponentOnAnActiveObjectRunsAwakeAndEnableThenStartNextFrame) {
  SceneObject* o = SceneObject::create("Live");
  addProbe(*o, journal, "p");
  EXPECT_EQ(journal, (Journal{"p.awake", "p.onEnable"}));
  harness.step();
  EXPECT_EQ(only(journal, "start"), Journal{"p.start"});
  harness.step();
  // The journal was not cleared, so a count of one after two frames shows that start is not
  // repeated.
  EXPECT_EQ(only(journal, "start").size(), 1u);
}

TEST_F(ObjectModel, SecondTransformIsRefused) {
  SceneObject* o = SceneObject::create("One");
  EXPECT_EQ(o->addComponent<engine::Transform>(), nullptr);
  EXPECT_EQ(o->getComponents<engine::Transform>().size(), 1u);
  EXPECT_TRUE(engine::Log::contains("second one is refused", engine::LogLevel::Warning));
}

TEST_F(ObjectModel, EnabledFlagDrivesEnableAndDisableOnlyWhenAwokenAndActive) {
  SceneObject* o = SceneObject::create("Toggle");
  o->setActive(false);
  Probe* p = addProbe(*o, journal, "p");
  // Toggling the flag on an object that is still inactive runs no hooks, because the probe has not
  // been awoken yet.
  p->setEnabled(false);
  p->setEnabled(true);
  EXPECT_TRUE(journal.empty());
  // Left disabled on purpose, so that the activation on the next line can show awake without
  // onEnable.
  p->setEnabled(false);
  o->setActive(true);
  EXPECT_EQ(journal, (Journal{"p.awake"})) << "a disabled Behaviour still wakes";
  journal.clear();
  p->setEnabled(true);
  p->setEnabled(false);
  EXPECT_EQ(journal, (Journal{"p.onEnable", "p.onDisable"}));
}

TEST_F(ObjectModel, StartWaitsForAFrameThatBeginsEnabled) {
  SceneObject* o = SceneObject::create("Late");
  Probe* p = addProbe(*o, journal, "p");
  p->setEnabled(false);
  // Frames that pass while the probe is disabled do not use up its start; the start comes in the
  // first frame after it is enabled again.
  harness.steps(2);
  EXPECT_TRUE(only(journal, "start").empty());
  p->setEnabled(true);
  harness.step();
  EXPECT_EQ(only(journal, "start"), Journal{"p.start"});
}

// Lower execution order runs first, so -1000 precedes the two probes at the default order and 10
// comes last. The tie between b0 and c0 is settled by which was added first.
TEST_F(ObjectModel, UpdateOrderFollowsExecutionOrderThenCreation) {
  SceneObject* o = SceneObject::create("Order");
  addProbe(*o, journal, "b0");
  addProbe(*o, journal, "late", 10);
  addProbe(*o, journal, "timer", -1000);
  addProbe(*o, journal, "c0");
  // Gets the starts out of the way, so the journal cleared below holds a single settled frame.
  harness.steps(2);
  journal.clear();
  harness.step();
  EXPECT_EQ(only(journal, "update"), (Journal{"timer.update", "b0.update", "c0.update", "late.update"}));
}

TEST_F(ObjectModel, BehaviourAddedDuringUpdateJoinsNextFrameAfterItsStart) {
  SceneObject* o = SceneObject::create("Spawner");
  Probe* p = addProbe(*o, journal, "spawner");
  bool spawned = false;
  p->onUpdate = [&](Probe& self) {
    // Without this guard the second frame would add another probe and lengthen the sequence.
    if (spawned) return;
    spawned = true;
    addProbe(self.sceneObject(), journal, "spawned");
  };
  harness.step();
  harness.step();
  // Awake and onEnable of the new probe run inside the spawner's update, before the call returns.
  // Its start and first update wait for the second frame, so it has no lateUpdate in the first
  // one.
  Journal expected{"spawner.start",      "spawner.update", "spawned.awake",  "spawned.onEnable",
                   "spawner.lateUpdate", "spawned.start",  "spawner.update", "spawned.update"};
  Journal seen;
  for (auto& e : journal) {
    if (e.find("fixedUpdate") == std::string::npos && e != "spawner.awake" && e != "spawner.onEnable")
      seen.push_back(e);
  }
  // Cuts off what the second frame records after the last update. If too few entries came in, the
  // padding with empty strings makes the comparison fail.
  seen.resize(expected.size());
  EXPECT_EQ(seen, expected);
}

TEST_F(ObjectModel, FlushRunsDisableThenDestroyOverTheSubtreeThenWatchers) {
  SceneObject* root = SceneObject::create("Root");
  SceneObject* child = SceneObject::create("Child", &root->transform());
  SceneObject* sleeping = SceneObject::create("Sleeping", &root->transform());
  sleeping->setActive(false);
  addProbe(*root, journal, "root");
  addProbe(*child, journal, "child");
  addProbe(*sleeping, journal, "sleeping");  // never awoken: no hooks at all
  Handle<SceneObject> childHandle(child);
  // Looks at the handle from inside the watcher, which shows that handles are already null when
  // watchers are called.
  child->onDestroyed([&] { journal.push_back(childHandle ? "watcher:alive" : "watcher:null"); });
  journal.clear();
  Object::destroy(root);
  harness.step();
  // The disable pass covers the whole subtree before the first onDestroy, and within each pass the
  // parent comes before the child.
  Journal expected{"root.onDisable", "child.onDisable", "root.onDestroy", "child.onDestroy", "watcher:null"};
  Journal flush;
  for (auto& e : journal) {
    // The search is case sensitive, so both spellings are needed: "update" misses lateUpdate and
    // fixedUpdate.
    if (e.find("update") == std::string::npos && e.find("Update") == std::string::npos &&
        e.find("start") == std::string::npos)
      flush.push_back(e);
  }
  EXPECT_EQ(flush, expected);
  EXPECT_EQ(harness.engine().sceneTree().objectCount(), 0);
}

TEST_F(ObjectModel, DestroysRequestedDuringTheFlushJoinIt) {
  SceneObject* a = SceneObject::create("A");
  SceneObject* b = SceneObject::create("B");
  Handle<SceneObject> hb(b);
  Probe* p = addProbe(*a, journal, "a");
  // This hook runs while the flush is already under way. The single step below must still remove
  // b, so requests added during the flush are handled in it and not left for the next frame.
  p->onDestroyHook = [b](Probe&) { Object::destroy(b); };
  Object::destroy(a);
  harness.step();
  EXPECT_FALSE(hb);
}

TEST_F(ObjectModel, SingleComponentDestroyLeavesTheObject) {
  SceneObject* o = SceneObject::create("Keeper");
  Probe* p = addProbe(*o, journal, "p");
  Handle<Probe> hp(p);
  Object::destroy(p);
  EXPECT_EQ(o->getComponent<Probe>(), p) << "pending components still count";
  harness.step();
  EXPECT_FALSE(hp);
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  EXPECT_EQ(SceneObject::find("Keeper"), o);

  // The transform is the one component an object cannot lose: the request ends in a warning and
  // the object stays.
  Object::destroy(&o->transform());
  harness.step();
  EXPECT_TRUE(engine::Log::contains("cannot be destroyed", engine::LogLevel::Warning));
  EXPECT_EQ(SceneObject::find("Keeper"), o);
}

TEST_F(ObjectModel, HookExceptionsAreLoggedWithTypeAndNameAndOthersStillRun) {
  SceneObject* o = SceneObject::create("Thrower");
  Probe* bad = addProbe(*o, journal, "bad");
  addProbe(*o, journal, "good");
  // The exception is caught per hook. The second probe still updates in the same frame, and the
  // log entry names the hook, the component type and the object.
  bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  harness.step();
  EXPECT_EQ(only(journal, "update"), (Journal{"bad.update", "good.update"}));
  EXPECT_TRUE(engine::Log::contains("update of Probe on 'Thrower': boom", engine::LogLevel::Exception));

  Handle<SceneObject> dead(o);
  Object::destroyImmediate(o);
  bad = nullptr;
  SceneObject* other = SceneObject::create("Other");
  Probe* reach = addProbe(*other, journal, "reach");
  // The handle is captured by value, so it outlives the object it pointed to. Its use throws
  // inside the hook, which ends up in the log as the earlier exception did.
  reach->onUpdate = [dead](Probe&) { (void)dead->name(); };
  harness.step();
  EXPECT_TRUE(engine::Log::contains("has been destroyed", engine::LogLevel::Exception));
}

TEST_F(ObjectModel, DeactivationRunsDisableDownTheSubtree) {
  SceneObject* root = SceneObject::create("Root");
  SceneObject* child = SceneObject::create("Child", &root->transform());
  addProbe(*root, journal, "root");
  addProbe(*child, journal, "child");
  journal.clear();
  root->setActive(false);
  EXPECT_EQ(journal, (Journal{"root.onDisable", "child.onDisable"}));
  journal.clear();
  // The child is already inactive through its root, so this changes its own flag without running a
  // hook. The flag then keeps it asleep when the root comes back.
  child->setActive(false);
  root->setActive(true);
  EXPECT_EQ(journal, (Journal{"root.onEnable"}));
}

TEST_F(ObjectModel, DestroyImmediateFromOwnHookFallsBackToTheFlush) {
  SceneObject* o = SceneObject::create("Self");
  SceneObject* child = SceneObject::create("Child", &o->transform());
  Probe* p = addProbe(*child, journal, "p");
  Handle<SceneObject> h(o);
  // Destroying at once would free the probe whose update is still running. The call is turned into
  // a queued destroy with a warning, so lateUpdate still runs and the handle is null after the
  // step.
  p->onUpdate = [o](Probe& self) {
    Object::destroyImmediate(o);  // the caller sits inside o's subtree
    self.sceneObject().name();    // still safe to touch
  };
  harness.step();
  EXPECT_FALSE(h);
  EXPECT_TRUE(engine::Log::contains("from its own hook", engine::LogLevel::Warning));
  EXPECT_EQ(only(journal, "lateUpdate"), Journal{"p.lateUpdate"});
}
