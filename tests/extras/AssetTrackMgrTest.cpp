/*
 * Exercises the asset tracker against small files written to a temporary folder, covering both
 * loaded assets and pooled scene objects. The fixture starts the engine on that folder, builds the
 * tracker and runs one frame so its checker is live; the tests then request, return and wait. Time
 * matters throughout, because containers age only while frames run, so expectations on dropped or
 * trimmed entries follow a timed run. Containers are looked up by path and read directly to see
 * reference counts, capacities and holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExtrasFixture.h"
#include "engine/asset/Assets.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "extras/AssetTrackMgr.h"
#include "extras/FileHelper.h"
#include "support/RunProgram.h"

using PelkFramework::Foundation::AssetTrackMgr;
using PelkFramework::Foundation::GameObjectContainer;

namespace {

class AssetTrackMgrTest : public extras_test::EngineTest {
 protected:
  // Writing the files here puts them on disk before an engine using this folder as its assets root
  // can be built. The call has to come after construction of the fixture, since it uses the assets
  // member.
  engine::testing::HarnessOptions options() const override {
    write("UI/Spark.template.json", R"({"format": 1, "root": {"name": "Spark"}})");
    write("Fx/Glow.template.json", R"({"format": 1, "root": {"name": "Glow"}})");
    write("Texts/hello.txt", "hello");
    engine::testing::HarnessOptions o;
    o.assetsRoot = assets.path().string();
    return o;
  }
  void write(const std::string& name, const std::string& text) const {
    PelkFramework::Foundation::FileHelper::WriteString(assets.file(name).string(), text);
  }
  void SetUp() override {
    EngineTest::SetUp();
    // The tracker puts its root object into the scene, so the base fixture's set-up has to come
    // first.
    tracker = std::make_unique<AssetTrackMgr>();
    harness->step();  // the checker starts
  }
  void TearDown() override {
    // Dropped while the engine still exists, in the reverse order of SetUp.
    tracker.reset();
    EngineTest::TearDown();
  }
  // Real time passes with the frames; the checker looks about once a second.
  void seconds(float s) { harness->runFor(s); }

  testsupport::TempDir assets;
  std::unique_ptr<AssetTrackMgr> tracker;
};

TEST_F(AssetTrackMgrTest, TheRootSurvivesSceneLoadsAndCarriesOneChecker) {
  engine::SceneObject& root = tracker->rootTF()->sceneObject();
  EXPECT_EQ(root.name(), "AssetTrackRoot");
  EXPECT_TRUE(root.persistent());
  // A second manager built on the same root has to reuse the checker already there; two checkers
  // would age the containers twice per interval.
  AssetTrackMgr second(tracker->rootTF());
  EXPECT_EQ(root.getComponents<PelkFramework::Foundation::ContainerMapChecker>().size(), 1u);
}

TEST_F(AssetTrackMgrTest, AFailedLoadGivesNullAndItsEmptyContainerDiesAtTheNextCheck) {
  EXPECT_EQ(tracker->GetAsset<engine::TextAsset>("Texts/none"), nullptr);
  // Even a failed load leaves a container behind, so a count of 1 here does not mean that an asset
  // was found.
  EXPECT_EQ(tracker->AssetContainerCount(), 1u);
  // Slightly longer than the checker's interval of about a second, so at least one check falls
  // inside it.
  seconds(1.2f);
  EXPECT_EQ(tracker->AssetContainerCount(), 0u);
}

TEST_F(AssetTrackMgrTest, AnAssetIsHeldForItsKeepAliveThenOnlyWhileSomethingElseHoldsIt) {
  tracker->SetDisposeInterval("Texts/", 2);
  auto hello = tracker->GetAsset<engine::TextAsset>("Texts/hello");
  ASSERT_NE(hello, nullptr);
  auto* container = tracker->FindAssetContainer("Texts/hello");
  EXPECT_EQ(container->DisposeTime, 2);
  // Four seconds outlast the keep-alive of 2, after which the container keeps only a weak hold. It
  // survives the checks because hello still owns the asset.
  seconds(4.f);
  EXPECT_FALSE(container->HoldsStrongly());
  // Getting the identical pointer shows that the weak hold was used and no second copy was loaded.
  EXPECT_EQ(tracker->GetAsset<engine::TextAsset>("Texts/hello"), hello);  // promoted back
  EXPECT_TRUE(container->HoldsStrongly());

  seconds(4.f);  // demoted again; now nothing else holds it
  // Three owners are possible: the local variable, the engine's cache and the container. With the
  // first two dropped, an expired watch proves the container no longer owns the asset.
  std::weak_ptr<engine::TextAsset> watch = hello;
  hello.reset();
  engine::Assets::clearCache();
  EXPECT_TRUE(watch.expired());
  seconds(1.5f);
  // The check has removed the container, so the raw pointer taken earlier must not be used from
  // here on.
  EXPECT_EQ(tracker->AssetContainerCount(), 0u);
  auto reloaded = tracker->GetAsset<engine::TextAsset>("Texts/hello");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->text(), "hello");
}

// The pool is first in, first out: a goes back before b, so the next two requests give a and then
// b. The count follows instances in use: 2 after the first requests, and 2 again once both have
// been handed out anew.
TEST_F(AssetTrackMgrTest, TheFirstInstanceReturnedIsHandedOutFirst) {
  engine::SceneObject* parent = engine::SceneObject::create("Parent");
  engine::SceneObject* a = tracker->GetGameObject("UI/Spark", &parent->transform());
  engine::SceneObject* b = tracker->GetGameObject("UI/Spark", &parent->transform());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Spark");
  EXPECT_EQ(a->transform().parent(), &parent->transform());
  GameObjectContainer* pool = tracker->FindGameObjectContainer("UI/Spark");
  EXPECT_EQ(pool->refCount, 2);
  tracker->ReleaseGameObject("UI/Spark", a);
  tracker->ReleaseGameObject("UI/Spark", b);
  EXPECT_FALSE(a->activeSelf());
  // Parked instances are inactive and moved under the tracker's root, so they no longer depend on
  // the parent they were requested with.
  EXPECT_EQ(a->transform().parent(), tracker->rootTF());
  EXPECT_EQ(tracker->GetGameObject("UI/Spark", nullptr), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(tracker->GetGameObject("UI/Spark", nullptr), b);
  EXPECT_EQ(pool->refCount, 2);
}

TEST_F(AssetTrackMgrTest, GroupsSetCapacityAndKeepAliveForEveryPathTheyPrefix) {
  tracker->GetGameObject("UI/Spark", nullptr);
  tracker->GetGameObject("Fx/Glow", nullptr);
  tracker->SetCapcitySize("UI/", 3);
  EXPECT_EQ(tracker->FindGameObjectContainer("UI/Spark")->Capcaity, 3);
  EXPECT_EQ(tracker->FindGameObjectContainer("Fx/Glow")->Capcaity, 15);
  // The empty prefix matches every path. Fx/Glow goes from the default 15 to 7, while UI/Spark
  // keeps 3 from its own group.
  tracker->SetCapcitySize("", 7);
  EXPECT_EQ(tracker->CalcCapcitySize("Fx/Glow"), 7);
  EXPECT_EQ(tracker->CalcCapcitySize("UI/Spark"), 3);
  // Zero removes the group instead of setting a capacity of 0, so existing UI containers fall back
  // to the empty prefix's 7.
  tracker->SetCapcitySize("UI/", 0);
  EXPECT_EQ(tracker->FindGameObjectContainer("UI/Spark")->Capcaity, 7);
  tracker->SetDisposeInterval("", 4);
  EXPECT_EQ(tracker->FindGameObjectContainer("Fx/Glow")->DisposeTime, 4);
  tracker->SetDisposeInterval("", 0);
  EXPECT_EQ(tracker->CalcDisposeTime("Fx/Glow"), 15);
  EXPECT_EQ(tracker->CalcDisposeTime(""), 15);
}

TEST_F(AssetTrackMgrTest, AReturnToAFullPoolDestroysTheInstance) {
  tracker->SetCapcitySize("UI/", 1);
  engine::SceneObject* a = tracker->GetGameObject("UI/Spark", nullptr);
  engine::SceneObject* b = tracker->GetGameObject("UI/Spark", nullptr);
  // A handle reads as null once its object is destroyed, whereas the raw pointer would dangle.
  engine::Handle<engine::SceneObject> watchB(b);
  tracker->ReleaseGameObject("UI/Spark", a);
  tracker->ReleaseGameObject("UI/Spark", b);
  harness->step();
  EXPECT_EQ(watchB.get(), nullptr);
  EXPECT_EQ(tracker->FindGameObjectContainer("UI/Spark")->refCount, 1);
}

TEST_F(AssetTrackMgrTest, AnIdlePoolTrimsOldestFirstThenLetsItsTemplateGo) {
  tracker->SetDisposeInterval("UI/", 2);
  engine::SceneObject* a = tracker->GetGameObject("UI/Spark", nullptr);
  engine::SceneObject* b = tracker->GetGameObject("UI/Spark", nullptr);
  engine::Handle<engine::SceneObject> first(a), second(b);
  tracker->ReleaseGameObject("UI/Spark", a);
  tracker->ReleaseGameObject("UI/Spark", b);
  GameObjectContainer* pool = tracker->FindGameObjectContainer("UI/Spark");
  // The wait covers the keep-alive of 2 and one trim. A trim removes a single instance, and a was
  // parked first, so b remains.
  seconds(9.f);  // the keep-alive, then one trim interval
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_NE(second.get(), nullptr);
  EXPECT_EQ(pool->ParkedCount(), 1u);
  seconds(5.5f);
  EXPECT_EQ(second.get(), nullptr);
  // The container outlives its last parked instance and goes only after a further idle wait.
  EXPECT_EQ(tracker->GameObjectContainerCount(), 1u);
  seconds(6.f);
  EXPECT_EQ(tracker->GameObjectContainerCount(), 0u);
}

TEST_F(AssetTrackMgrTest, DiscardingAForeignObjectDrivesTheCountNegative) {
  tracker->SetDisposeInterval("UI/", 9);
  tracker->GetGameObject("UI/Spark", nullptr);
  GameObjectContainer* pool = tracker->FindGameObjectContainer("UI/Spark");
  // Discarding does not ask whether the object came from this pool: one instance is out, so two
  // discards take the count through 0 to -1.
  tracker->DiscardGameObject("UI/Spark", engine::SceneObject::create("stranger"));
  tracker->DiscardGameObject("UI/Spark", engine::SceneObject::create("another"));
  EXPECT_EQ(pool->refCount, -1);
  EXPECT_EQ(pool->disposeTimeTicker, 9.f);
}

TEST_F(AssetTrackMgrTest, BadRequestsAreLoggedAndStrangersDestroyed) {
  EXPECT_EQ(tracker->GetAsset<engine::TextAsset>(""), nullptr);
  EXPECT_EQ(tracker->GetGameObject("", nullptr), nullptr);
  EXPECT_EQ(tracker->GetGameObject("UI/None", nullptr), nullptr);
  tracker->ReleaseGameObject("", nullptr);
  tracker->ReleaseGameObject("UI/Spark", nullptr);
  engine::SceneObject* stranger = engine::SceneObject::create("stranger");
  engine::Handle<engine::SceneObject> watch(stranger);
  tracker->ReleaseGameObject("UI/Unknown", stranger);
  tracker->ReleaseAsset("Texts/adopted", std::make_shared<engine::TextAsset>("adopted"));
  harness->step();
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_EQ(tracker->AssetContainerCount(), 1u);
  for (const char* text :
       {"AssetTrackMgr GetAsset param path is null or empty!",
        "AssetTrackMgr GetGameObject param path is null or empty!",
        "AssetTrackMgr GetGameObject load prefab failed!The path is:UI/None",
        "AssetTrackMgr ReleaseGameObject param path is null or empty!",
        "AssetTrackMgr ReleaseGameObject param Obj is null! UI/Spark",
        "AssetTrackMgr ReleaseGameObject param obj is not created by container pool! UI/Unknown",
        "AssetTrackMgr ReleaseAsset param obj is not created by container pool! Texts/adopted"}) {
    // Streaming the text names the missing message when one of the loop's checks fails.
    EXPECT_TRUE(engine::Log::contains(text, engine::LogLevel::Error)) << text;
  }
}

TEST_F(AssetTrackMgrTest, ReleaseDestroysParkedInstancesAndKeepsTheContainers) {
  engine::SceneObject* a = tracker->GetGameObject("UI/Spark", nullptr);
  engine::Handle<engine::SceneObject> watch(a);
  tracker->ReleaseGameObject("UI/Spark", a);
  tracker->GetAsset<engine::TextAsset>("Texts/hello");
  tracker->Release();
  harness->step();
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_EQ(tracker->GameObjectContainerCount(), 1u);
  // Release gives up the strong hold but keeps the entry, so the lookup still yields a container
  // to ask.
  EXPECT_FALSE(tracker->FindAssetContainer("Texts/hello")->HoldsStrongly());
}

}  // namespace
