/*
 * Exercises two object pools and a family of singletons that live on a shared scene object. Both
 * pools hand back the object released last, but ObjectPool drops what exceeds its capacity, while
 * QuickObjectPool keeps every release and derives its active count. The pool tests count hook
 * calls to show when creators and callbacks run. The singleton tests run inside the engine fixture
 * and step a frame after a destroy or quit request before checking the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "extras/DDOLSingleton.h"
#include "extras/ObjectPool.h"
#include "extras/QuickObjectPool.h"

using PelkFramework::ObjectPool;
using PelkFramework::QuickObjectPool;

namespace {

struct Thing {
  int uses = 0;
};

// Constructor arguments for a pool, followed by the number of parked objects and release calls
// expected right after construction.
struct PoolCase {
  int reserved;
  int capcity;
  int parkedAtStart;
  int releasesAtStart;
};

class ObjectPoolStart : public ::testing::TestWithParam<PoolCase> {};

// Objects made in advance are parked through Release, so the release hook fires for them before
// any caller has used one.
TEST_P(ObjectPoolStart, ReservesUpToTheCapacityThroughRelease) {
  const PoolCase c = GetParam();
  int made = 0, released = 0;
  ObjectPool<Thing> pool(
      [&] {
        ++made;
        return std::make_shared<Thing>();
      },
      {}, [&](const std::shared_ptr<Thing>&) { ++released; }, c.reserved, c.capcity);
  EXPECT_EQ(pool.Count(), c.parkedAtStart);
  EXPECT_EQ(released, c.releasesAtStart);
  EXPECT_EQ(made, c.releasesAtStart);
}

// The smaller of the two numbers wins: 4 reserved with room for 2 makes 2. Zero or negative
// reservations make none.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectPoolStart,
                         ::testing::Values(PoolCase{4, 16, 4, 4}, PoolCase{4, 2, 2, 2}, PoolCase{0, 16, 0, 0},
                                           PoolCase{4, 0, 0, 0}, PoolCase{-1, 16, 0, 0}));

TEST(ObjectPool, LastReleasedIsTakenFirstAndSurplusIsDropped) {
  int got = 0;
  ObjectPool<Thing> pool([] { return std::make_shared<Thing>(); },
                         [&](const std::shared_ptr<Thing>&) { ++got; }, {}, 0, 2);
  auto a = std::make_shared<Thing>(), b = std::make_shared<Thing>(), c = std::make_shared<Thing>();
  pool.Release(a);
  pool.Release(b);
  pool.Release(c);  // over capacity: dropped
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  // The pool is empty by now, so the creator is called. c is still held by the test, so a new
  // object cannot share its address and the comparison below is reliable.
  auto fresh = pool.Get();
  EXPECT_NE(fresh, nullptr);
  EXPECT_NE(fresh, c);
  // The get hook also runs for the newly created object, not just for the two reused ones.
  EXPECT_EQ(got, 3);
}

TEST(ObjectPool, ZeroCapacityParksNothing) {
  int made = 0, released = 0;
  ObjectPool<Thing> pool(
      [&] {
        ++made;
        return std::make_shared<Thing>();
      },
      {}, [&](const std::shared_ptr<Thing>&) { ++released; }, 4, 0);
  auto first = pool.Get();
  pool.Release(first);
  auto second = pool.Get();
  EXPECT_NE(first, second);
  EXPECT_EQ(made, 2);
  // The hook runs for the one explicit release although the object is not parked. The 4 reserved
  // objects were never made, or both counters would be higher.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(pool.Count(), 0);
}

TEST(ObjectPool, MissingCreatorAndNullReleaseWarn) {
  // The log is shared by the whole process, so it is emptied first; otherwise a warning from an
  // earlier test could satisfy these checks.
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  bool getRanOnNull = false;
  // The get hook is called even when there is no object to give, so hooks have to cope with null.
  ObjectPool<Thing> pool({}, [&](const std::shared_ptr<Thing>& t) { getRanOnNull = t == nullptr; });
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_TRUE(getRanOnNull);
  EXPECT_TRUE(engine::Log::contains("的创建方法不能为空！", engine::LogLevel::Warning));
  EXPECT_TRUE(engine::Log::contains("的物体失败！请检查!", engine::LogLevel::Warning));
  pool.Release(nullptr);
  EXPECT_TRUE(engine::Log::contains("类型的物件为空！", engine::LogLevel::Warning));
  EXPECT_EQ(pool.Count(), 0);
}

TEST(QuickObjectPool, CountsWhatItMakesAndCatchesADoubleReleaseOnlyAtTheTop) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  std::vector<std::string> hooks;
  QuickObjectPool<Thing> pool([&](const std::shared_ptr<Thing>&) { hooks.push_back("get"); },
                              [&](const std::shared_ptr<Thing>&) { hooks.push_back("release"); });
  auto a = pool.Get();
  auto b = pool.Get();
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  pool.Release(a);
  pool.Release(b);
  pool.Release(a);  // a is not on top: not noticed
  EXPECT_FALSE(engine::Log::contains("already released", engine::LogLevel::Error));
  pool.Release(a);  // a is on top now
  EXPECT_TRUE(engine::Log::contains(
      "release error. Trying to destroy object that is already released to pool.", engine::LogLevel::Error));
  // The error is reported but the object is pushed all the same, so the stack holds a, b, a, a.
  EXPECT_EQ(pool.countInactive(), 4);
  // Active is derived as made minus parked, 2 - 4, and so goes negative after double releases.
  EXPECT_EQ(pool.countActive(), -2);
  EXPECT_EQ(pool.Get(), a);
  // Three gets and four releases: the release that logged an error ran its hook too.
  EXPECT_EQ(hooks.size(), 7u);
}

struct FirstSingleton : DDOLSingleton<FirstSingleton> {
  int inits = 0;
  int releases = 0;
  // Static, because the instance may already be destroyed when the test reads the count.
  static inline int releasedTotal = 0;
  void Init() override { ++inits; }
  void Release() override { ++releasedTotal; }
};
struct SecondSingleton : DDOLSingleton<SecondSingleton> {};

class DDOLSingletonTest : public extras_test::EngineTest {};

TEST_F(DDOLSingletonTest, SubclassesShareOneHostAndAreRemadeAfterDestruction) {
  FirstSingleton* first = FirstSingleton::Instance();
  SecondSingleton* second = SecondSingleton::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(&first->sceneObject(), &second->sceneObject());
  EXPECT_EQ(first->sceneObject().name(), kDDOLSingletonHostName);
  EXPECT_TRUE(first->sceneObject().persistent());
  EXPECT_EQ(FirstSingleton::Instance(), first);
  EXPECT_EQ(first->inits, 1);

  // Destroys the component alone. The host stays with SecondSingleton on it, and the next Instance
  // call adds a new FirstSingleton there, whose own init count starts from zero.
  engine::Object::destroy(first);
  harness->step();
  FirstSingleton* again = FirstSingleton::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->inits, 1);
  EXPECT_EQ(&again->sceneObject(), &SecondSingleton::Instance()->sceneObject());

  // Destroying the host takes both singletons with it. Whichever is asked for first brings up a
  // new host, and the other must join it.
  engine::Object::destroy(&again->sceneObject());
  harness->step();
  FirstSingleton* onNewHost = FirstSingleton::Instance();
  ASSERT_NE(onNewHost, nullptr);
  EXPECT_NE(SecondSingleton::Instance(), nullptr);
  EXPECT_EQ(&onNewHost->sceneObject(), &SecondSingleton::Instance()->sceneObject());
}

TEST_F(DDOLSingletonTest, QuitReleasesTheInstance) {
  // The total carries over between tests in one process, so it is reset before the quit is
  // measured.
  FirstSingleton::releasedTotal = 0;
  FirstSingleton::Instance();
  harness->engine().requestQuit();
  harness->step();
  EXPECT_EQ(FirstSingleton::releasedTotal, 1);
}

}  // namespace
