/*
 * Checks how a pool hands out template instances and takes them back. A spawn takes a free
 * instance of the path or builds a new one, and a despawn deactivates it and parks it under the
 * pool's root. The tests compare object addresses to see whether an instance was reused, and read
 * the pool's counters to see how it classed each call. They also cover returns the pool must not
 * accept and instances that are destroyed while free or in use.
 */
#include "engine/template/TemplatePool.h"

#include <gtest/gtest.h>

#include "engine/TempAssets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"

using engine::Log;
using engine::LogLevel;
using engine::SceneObject;
using engine::TemplatePool;

namespace {

// Counts its hooks, which tells an instance that was reused (one awake, several enables) from one
// that was built anew.
class PoolProbe : public engine::Behaviour {
 public:
  int awakes = 0, enables = 0, disables = 0;

 protected:
  void awake() override { ++awakes; }
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
};

class TemplatePoolTest : public quarnfell_test::AssetsFixture {
 protected:
  void SetUp() override {
    AssetsFixture::SetUp();
    // The registry is shared by the whole process while SetUp runs for each test, so the static
    // keeps the type from being registered twice.
    static const bool once = [] {
      engine::ComponentRegistry::shared().add<PoolProbe, engine::Behaviour>("PoolProbe");
      return true;
    }();
    (void)once;
    // The root is inactive in the file, so a spawned object that is active must have been
    // activated by the pool.
    files.write("Fx/hit.template.json",
                R"({"root": {"name": "hit", "active": false, "components": [{"type": "PoolProbe"}]}})");
  }
  TemplatePool pool;
};

TEST_F(TemplatePoolTest, ADoubleReturnFollowedByTwoSpawnsGivesTwoDistinctLiveObjects) {
  SceneObject* first = pool.spawn("Fx/hit");
  ASSERT_NE(first, nullptr);
  pool.despawn(first);
  // If the second return also put the object in the free list, the two spawns below would both
  // receive the same object.
  pool.despawn(first);
  EXPECT_EQ(pool.counts().doubleReturns, 1);
  EXPECT_EQ(pool.freeCount("Fx/hit"), 1);
  SceneObject* a = pool.spawn("Fx/hit");
  SceneObject* b = pool.spawn("Fx/hit");
  EXPECT_EQ(a, first) << "the free instance is reused";
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(b->activeInHierarchy());
  // Three spawns and two creations: the second spawn reused the first object.
  EXPECT_EQ(pool.counts().creations, 2);
  EXPECT_EQ(pool.counts().spawns, 3);
}

TEST_F(TemplatePoolTest, SpawnAwakesOnceEnablesEveryTimeAndKeepsLocalValues) {
  SceneObject* parent = SceneObject::create("parent");
  SceneObject* o = pool.spawn("Fx/hit", &parent->transform());
  EXPECT_EQ(&o->transform().parent()->sceneObject(), parent);
  // A value the template does not set, used below to show that a reused instance comes back as it
  // was left.
  o->transform().setLocalPosition({4, 0, 0});
  pool.despawn(o);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->transform().parent(), &pool.root()->transform());
  EXPECT_TRUE(pool.isFree(o));
  SceneObject* again = pool.spawn("Fx/hit");
  ASSERT_EQ(again, o);
  EXPECT_EQ(again->transform().parent(), nullptr);
  EXPECT_EQ(again->transform().localPosition(), engine::Vector3(4, 0, 0)) << "the pool resets nothing";
  auto* probe = again->getComponent<PoolProbe>();
  EXPECT_EQ(probe->awakes, 1);
  // Enabled by both spawns and disabled by the one despawn between them.
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->disables, 1);
}

TEST_F(TemplatePoolTest, MissingTemplatesAndForeignObjects) {
  EXPECT_EQ(pool.spawn("Fx/none"), nullptr);
  EXPECT_TRUE(Log::contains("pool: template not found: Fx/none", LogLevel::Error));
  SceneObject* stranger = SceneObject::create("stranger");
  // Neither a stranger nor a null pointer is a return; the count of 1 below shows that null is not
  // counted as foreign.
  pool.despawn(stranger);
  pool.despawn(static_cast<SceneObject*>(nullptr));
  EXPECT_TRUE(Log::contains("pool: despawn of an object not from the pool", LogLevel::Warning));
  EXPECT_TRUE(stranger->activeSelf()) << "nothing else happens";
  EXPECT_EQ(pool.counts().foreignReturns, 1);
}

TEST_F(TemplatePoolTest, InstancesDestroyedWhileFreeAreNeverHandedOutAgain) {
  pool.prewarm("Fx/hit", 2);
  EXPECT_EQ(pool.freeCount("Fx/hit"), 2);
  SceneObject* a = pool.spawn("Fx/hit");
  SceneObject* b = pool.spawn("Fx/hit");
  pool.despawn(a);
  pool.despawn(b);
  // The handle turns empty once the object is gone, which the raw pointer b cannot show.
  engine::Handle<SceneObject> destroyed(b);
  SceneObject::destroy(b);
  harness->step();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(pool.counts().destroyedWhileFree, 1);
  EXPECT_EQ(pool.spawn("Fx/hit"), a);
  SceneObject* fresh = pool.spawn("Fx/hit");
  EXPECT_NE(fresh, nullptr);
  EXPECT_NE(fresh, a);
  // Two from the prewarm and one for the spawn that found no free instance, since b was lost.
  EXPECT_EQ(pool.counts().creations, 3);

  // Puts an instance back in the free list so that clear has something to destroy; freeCount
  // without a path counts across templates.
  pool.despawn(a);
  pool.clear();
  harness->step();
  EXPECT_EQ(pool.freeCount(), 0);
  EXPECT_EQ(pool.counts().destroyedWhileFree, 1) << "clear is not counted as a loss";
  EXPECT_NE(SceneObject::find("TemplatePoolRoot"), nullptr);
}

TEST_F(TemplatePoolTest, ObjectsDestroyedWithTheirParentLeaveTheBooks) {
  SceneObject* parent = SceneObject::create("parent");
  SceneObject* o = pool.spawn("Fx/hit", &parent->transform());
  // The instance is in use here, not free, and goes down with its parent without ever being
  // returned.
  SceneObject::destroy(parent);
  harness->step();
  EXPECT_FALSE(pool.isFree(o));
  EXPECT_NE(pool.spawn("Fx/hit"), nullptr);
  // The second spawn had to build a new object.
  EXPECT_EQ(pool.counts().creations, 2);
}

}  // namespace
