/*
 * Checks the lifetime of the two kinds of singleton, plain and attached to a scene object, and of
 * a small object pool. The plain kind is made on first read and made anew after a release or a
 * static reset. The scene kind depends on a running engine and gives null once a copy has been
 * destroyed. Instances are static and outlast a test, so the fixtures reset that state or start a
 * new engine harness.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/MiniObjectPool.h"
#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace kerneltest {

// Declared in a named namespace because the tests compare the full type name, here
// "kerneltest.Manager".
class Manager : public Foundation::Singleton<Manager> {
 public:
  Manager() = default;  // public so that a second construction can be tried
  void Init() override { ++inits; }
  int inits = 0;
};

class Controller : public Foundation::MonoSingleton<Controller> {
 public:
  int awakes = 0;

 protected:
  void awake() override {
    // The override replaces the base version, so the base has to be called explicitly or the
    // singleton's own start-up work would be skipped.
    MonoSingleton::awake();
    ++awakes;
  }
};

// Each object takes the next number when constructed, so ids show the order of creation. The
// counter is never set back and runs on across tests.
struct Pooled {
  int id = next++;
  static inline int next = 0;
};

}  // namespace kerneltest

namespace {

using engine::SceneObject;
using kerneltest::Controller;
using kerneltest::Manager;

TEST(TypeName, FullNameJoinsNamespacesWithDots) {
  EXPECT_EQ(Foundation::TypeName<kerneltest::Manager>::full, "kerneltest.Manager");
  EXPECT_EQ(Foundation::TypeName<kerneltest::Manager>::name, "Manager");
  EXPECT_EQ(Foundation::TypeName<int>::full, "int");
}

class SingletonTest : public ::testing::Test {
 protected:
  // Resetting before as well as after keeps an instance left by another test out of this one, and
  // this one's instance out of later tests.
  void SetUp() override { engine::StaticReset::runAll(); }
  void TearDown() override { engine::StaticReset::runAll(); }
};

TEST_F(SingletonTest, FirstReadMakesTheOneInstanceWithoutInit) {
  Manager* first = Manager::Instance();
  EXPECT_EQ(Manager::Instance(), first);
  // Instance() does not call Init, so code that relies on Init must call it itself.
  EXPECT_EQ(first->inits, 0);
}

TEST_F(SingletonTest, SecondConstructionThrowsWithTheFullTypeName) {
  Manager::Instance();
  try {
    // The constructor throws, so this second object never comes into being and the first stays the
    // instance.
    Manager second;
    FAIL() << "a second instance was made";
  } catch (const Foundation::SingletonException& e) {
    EXPECT_STREQ(e.what(), "This kerneltest.Manager Singleton Instance is not null !!!");
  }
}

TEST_F(SingletonTest, ReleaseAndStaticResetMakeTheNextReadNew) {
  // The 7 marks the old instance. Comparing pointers would prove little, because a new object may
  // be placed at the address just freed.
  Manager::Instance()->inits = 7;
  Manager::Release();
  EXPECT_EQ(Manager::Instance()->inits, 0);
  Manager::Instance()->inits = 7;
  engine::StaticReset::runAll();
  EXPECT_EQ(Manager::Instance()->inits, 0);
}

class MonoSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  engine::testing::EngineHarness harness;
};

TEST_F(MonoSingletonTest, FirstReadMakesAPersistentObjectNamedAfterTheClass) {
  Controller* c = Controller::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sceneObject().name(), "Controller");
  EXPECT_TRUE(c->sceneObject().persistent());
  EXPECT_EQ(c->awakes, 1);
  EXPECT_EQ(Controller::Instance(), c);
  EXPECT_EQ(SceneObject::find("Controller"), &c->sceneObject());
}

TEST_F(MonoSingletonTest, CopyPlacedInAdvanceIsAdoptedAndASecondLivesBeside) {
  SceneObject* placed = SceneObject::create("Placed");
  Controller* first = placed->addComponent<Controller>();
  Controller* second = SceneObject::create("Other")->addComponent<Controller>();
  // The copy placed first is adopted, so no object named "Controller" is created. The later copy
  // is neither destroyed nor put in the first one's place.
  EXPECT_EQ(Controller::Instance(), first);
  EXPECT_EQ(SceneObject::find("Controller"), nullptr);
  EXPECT_TRUE(second->sceneObject().persistent());
}

TEST_F(MonoSingletonTest, DestroyingAnyCopyLeavesNullForTheRestOfTheRun) {
  Controller* live = Controller::Instance();
  Controller* spare = SceneObject::create("Spare")->addComponent<Controller>();
  // destroy takes effect only when the frame is stepped, which is why Instance() still answers
  // right after it. Although the spare is destroyed and not the live copy, Instance() then gives
  // null, and the second step shows that no replacement is made.
  engine::Object::destroy(&spare->sceneObject());
  EXPECT_EQ(Controller::Instance(), live);  // pending destruction still works
  harness.step();
  EXPECT_EQ(Controller::Instance(), nullptr);
  harness.step();
  EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, ReleaseInstanceDestroysTheObject) {
  Controller::Instance();
  Controller::ReleaseInstance();
  harness.step();
  EXPECT_EQ(SceneObject::find("Controller"), nullptr);
  EXPECT_EQ(Controller::Instance(), nullptr);
}

// With no harness there is no running engine, so Instance() must give null and not try to create a
// scene object.
TEST(MonoSingletonWithoutEngine, InstanceIsNull) {
  engine::Log::setConsoleOutput(false);
  engine::StaticReset::runAll();
  EXPECT_EQ(Controller::Instance(), nullptr);
  engine::Log::resetForTests();
}

TEST(MiniObjectPool, HandsOutPreparedObjectsLastFirstThenMakesNew) {
  PelkFramework::MiniObjectPool<kerneltest::Pooled> pool(3);
  // The pool has just constructed three objects, so their ids begin three below the counter.
  // Subtracting that base makes the expected ids independent of earlier tests.
  int base = kerneltest::Pooled::next - 3;
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(pool.Get()->id - base);
  // Prepared objects come back last first, as 2, 1, 0; the fourth call finds the pool empty and
  // constructs number 3.
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 0, 3}));
}

// Release does not look for duplicates, so each call adds an entry and two later users can share
// one object. Callers must release an object only once. The third Get finds nothing stored and
// makes a new one.
TEST(MiniObjectPool, ObjectReleasedTwiceIsHandedOutTwice) {
  PelkFramework::MiniObjectPool<kerneltest::Pooled> pool(0);
  auto one = pool.Get();
  pool.Release(one);
  pool.Release(one);
  EXPECT_EQ(pool.Get(), one);
  EXPECT_EQ(pool.Get(), one);
  EXPECT_NE(pool.Get(), one);
}

}  // namespace
