/*
 * Checks loading, unloading and switching scenes, first against small template files written for
 * the test and at the end against the shipped boot scene. A request is validated when it is made
 * and refused with a logged error if it cannot work. An accepted load takes effect in the destroy
 * phase of a later step: the next one for a plain load, the one after that for an async load. A
 * single load replaces the roots of the loaded scenes except persistent ones, while an additive
 * load adds a scene and leaves the active one alone. Tests must step the harness before looking at
 * the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ProbeBehaviour.h"
#include "engine/TempAssets.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"

using engine::LoadSceneMode;
using engine::SceneObject;
using engine::Scenes;

namespace {

std::vector<std::string> names(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> out;
  for (SceneObject* o : objects) out.push_back(o->name());
  return out;
}

// Two small scenes; "Level" holds a child so that paths under a scene root can be checked.
class ScenesTest : public quarnfell_test::AssetsFixture {
 protected:
  // The files are written before the base SetUp, so they are on disk by the time it runs.
  // Positions in the list are the build indexes: Menu 0, Level 1, Broken 2, Odd 3. Broken does not
  // parse, and Odd puts a component on the file's root.
  void SetUp() override {
    files.write("Scenes/build.json", R"({"scenes": ["Menu", "Level", "Broken", "Odd"]})");
    files.write("Scenes/Menu.template.json", R"({"root": {"name": "MenuFile", "children": [
        {"name": "MenuPanel"}]}})");
    files.write("Scenes/Level.template.json", R"({"root": {"name": "LevelFile", "children": [
        {"name": "Board", "children": [{"name": "Cell"}]},
        {"name": "Hidden", "active": false}]}})");
    files.write("Scenes/Broken.template.json", "{ not json");
    files.write("Scenes/Odd.template.json",
                R"({"root": {"name": "OddFile", "components": [{"type": "Camera"}],
        "children": [{"name": "OddChild"}]}})");
    AssetsFixture::SetUp();
  }

  std::vector<std::string> activeRoots() { return names(Scenes::activeScene().rootObjects()); }
  void step() { harness->step(); }

  enginetest::Journal journal;  // outlives the harness, whose teardown still notifies probes
};

TEST_F(ScenesTest, StartsInAnUntitledSceneThatHoldsNewRoots) {
  SceneObject::create("Loose");
  EXPECT_EQ(Scenes::activeScene().name(), "");
  // A scene that does not come from the build list has no index and reports -1.
  EXPECT_EQ(Scenes::activeScene().buildIndex(), -1);
  EXPECT_EQ(Scenes::sceneCount(), 1);
  // Counts the entries of the list without regard to whether their files can be read, so Broken is
  // included.
  EXPECT_EQ(Scenes::sceneCountInBuildSettings(), 4);
  EXPECT_EQ(activeRoots(), std::vector<std::string>{"Loose"});
}

TEST_F(ScenesTest, SingleLoadReplacesRootsInTheDestroyPhase) {
  SceneObject* old = SceneObject::create("Old");
  enginetest::addProbe(*old, journal, "old");
  // Both flags start with the opposite of what is expected, so the test also fails if the hook
  // does not run at all.
  bool foundDuringFrame = false;
  bool levelBeforeFlush = true;
  // This hook runs at the end of the frame but ahead of the destroy phase, so it sees the last
  // moment at which the old scene is still whole.
  auto probe = harness->engine().addPhaseHook(engine::FramePhase::EndOfFrame, [&] {
    foundDuringFrame = SceneObject::find("Old") != nullptr;
    levelBeforeFlush = SceneObject::find("Board") != nullptr;
  });
  ASSERT_TRUE(Scenes::loadScene("Level"));
  EXPECT_EQ(Scenes::activeScene().name(), "");  // nothing happens before the destroy phase
  step();

  EXPECT_TRUE(foundDuringFrame);
  EXPECT_FALSE(levelBeforeFlush);
  EXPECT_EQ(SceneObject::find("Old"), nullptr);
  // The old roots go through the normal destroy, hooks included, rather than just being dropped.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "old.onDestroy"), journal.end());

  engine::LoadedScene level = Scenes::activeScene();
  EXPECT_EQ(level.name(), "Level");
  EXPECT_EQ(level.path(), "Scenes/Level");
  EXPECT_EQ(level.buildIndex(), 1);
  EXPECT_EQ(Scenes::sceneCount(), 1);
  // The file's root only groups the scene; its children are the roots, inactive ones included.
  EXPECT_EQ(activeRoots(), (std::vector<std::string>{"Board", "Hidden"}));
  EXPECT_NE(SceneObject::find("Board/Cell"), nullptr);
  EXPECT_EQ(SceneObject::find("LevelFile"), nullptr);
}

TEST_F(ScenesTest, LoadsByBuildIndexAndAcceptsThePath) {
  ASSERT_TRUE(Scenes::loadScene(0));
  step();
  EXPECT_EQ(Scenes::activeScene().name(), "Menu");
  // The full path from the build list works as well as the short name, and the scene still reports
  // the short name afterwards.
  ASSERT_TRUE(Scenes::loadScene("Scenes/Level"));
  step();
  EXPECT_EQ(Scenes::activeScene().name(), "Level");
  EXPECT_EQ(SceneObject::find("MenuPanel"), nullptr);
}

TEST_F(ScenesTest, ComponentsOnTheFilesRootAreDroppedWithAWarning) {
  Scenes::loadScene("Odd");
  step();
  EXPECT_TRUE(engine::Log::contains("components on the file's root are not kept", engine::LogLevel::Warning));
  EXPECT_EQ(activeRoots(), std::vector<std::string>{"OddChild"});
  // The dropped component was the only camera in that scene, so no main camera is left.
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(ScenesTest, PersistentObjectsSurviveASingleLoad) {
  SceneObject* kept = SceneObject::create("Kept");
  SceneObject* child = SceneObject::create("KeptChild", &kept->transform());
  SceneObject::keepAcrossScenes(child);  // acts on the root
  SceneObject::create("Dropped");
  Scenes::loadScene("Menu");
  step();

  EXPECT_NE(SceneObject::find("Kept/KeptChild"), nullptr);
  EXPECT_EQ(SceneObject::find("Dropped"), nullptr);
  EXPECT_EQ(Scenes::sceneOf(*child).name(), "Persistent");
  // Marking moves the whole tree out of its scene and into the persistent one. That is why it is
  // missing from the active scene's roots below.
  EXPECT_EQ(names(Scenes::persistentScene().rootObjects()), std::vector<std::string>{"Kept"});
  EXPECT_EQ(activeRoots(), std::vector<std::string>{"MenuPanel"});
}

TEST_F(ScenesTest, AdditiveLoadKeepsTheActiveSceneAndItsObjects) {
  Scenes::loadScene("Menu");
  step();
  engine::LoadedScene menu = Scenes::activeScene();
  Scenes::loadScene("Level", LoadSceneMode::Additive);
  step();

  EXPECT_EQ(Scenes::sceneCount(), 2);
  // Loading beside the current scene does not make the new one active; that takes the explicit
  // call further down.
  EXPECT_EQ(Scenes::activeScene(), menu);
  EXPECT_NE(SceneObject::find("MenuPanel"), nullptr);
  engine::LoadedScene level = Scenes::sceneByName("Level");
  ASSERT_TRUE(level.isLoaded());
  EXPECT_EQ(names(level.rootObjects()), (std::vector<std::string>{"Board", "Hidden"}));
  // An object below a root belongs to the scene of that root.
  EXPECT_EQ(Scenes::sceneOf(*SceneObject::find("Board/Cell")), level);

  // New roots join whichever scene is active.
  ASSERT_TRUE(Scenes::setActiveScene(level));
  SceneObject::create("Spawned");
  EXPECT_EQ(names(level.rootObjects()), (std::vector<std::string>{"Board", "Hidden", "Spawned"}));
}

TEST_F(ScenesTest, AChildMadeARootStaysInItsScene) {
  Scenes::loadScene("Menu");
  step();
  Scenes::loadScene("Level", LoadSceneMode::Additive);
  step();
  SceneObject* cell = SceneObject::find("Board/Cell");
  // Menu is the active scene here, so a detached child treated like a newly created root would
  // land in the wrong scene. It stays in Level and goes to the end of its roots.
  cell->transform().setParent(nullptr);
  EXPECT_EQ(Scenes::sceneOf(*cell).name(), "Level");
  EXPECT_EQ(names(Scenes::sceneByName("Level").rootObjects()),
            (std::vector<std::string>{"Board", "Hidden", "Cell"}));
}

// The operation reads 0 right after the request and 0.9 after one step, with the old scene
// untouched and nothing of the new one visible. The second step swaps the scenes and brings it to
// 1.
TEST_F(ScenesTest, AsyncLoadShowsProgressThenFinishes) {
  SceneObject::create("Old");
  auto op = Scenes::loadSceneAsync("Level");
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.f);

  step();
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_NE(SceneObject::find("Old"), nullptr);
  EXPECT_EQ(SceneObject::find("Board"), nullptr);

  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(SceneObject::find("Old"), nullptr);
  EXPECT_EQ(Scenes::activeScene().name(), "Level");
}

// The operation is taken by value so that the coroutine holds its own share while suspended. The
// vector is only pointed to and has to live until the routine has resumed.
engine::Routine awaitLoad(std::shared_ptr<engine::AsyncOperation> op, std::vector<int>* resumedAt) {
  co_await op;
  resumedAt->push_back(engine::Time::frameCount());
}

TEST_F(ScenesTest, ARoutineOnAPersistentHostAwaitsTheLoad) {
  SceneObject* host = SceneObject::create("Loader");
  // The host is kept across scenes, so a scene load does not destroy it along with the routine it
  // runs.
  SceneObject::keepAcrossScenes(host);
  enginetest::Probe* probe = enginetest::addProbe(*host, journal, "loader");
  std::vector<int> resumedAt;
  int startFrame = engine::Time::frameCount();
  auto op = Scenes::loadSceneAsync(1, LoadSceneMode::Additive);
  probe->startRoutine(awaitLoad(op, &resumedAt));
  // One step more than the three that are needed, so a second resumption would show up as an extra
  // entry.
  harness->steps(4);
  // Done in the destroy phase two frames on; the routine sees it at the next routine phase.
  EXPECT_EQ(resumedAt, std::vector<int>{startFrame + 3});
}

// Unloading follows the same two steps as an async load: 0.9 with the objects still there, then
// done. Since Menu was the active scene, the remaining scene takes over that role.
TEST_F(ScenesTest, AsyncUnloadDestroysTheScenesRootsAndMovesTheActiveScene) {
  Scenes::loadScene("Menu");
  step();
  Scenes::loadScene("Level", LoadSceneMode::Additive);
  step();
  auto op = Scenes::unloadSceneAsync("Menu");
  ASSERT_NE(op, nullptr);
  step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_NE(SceneObject::find("MenuPanel"), nullptr);
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneObject::find("MenuPanel"), nullptr);
  EXPECT_EQ(Scenes::sceneCount(), 1);
  EXPECT_EQ(Scenes::activeScene().name(), "Level");
  EXPECT_NE(SceneObject::find("Board"), nullptr);
}

TEST_F(ScenesTest, RefusedRequestsLogAnErrorAndChangeNothing) {
  struct Case {
    const char* what;
    // Brings the different request functions to one form: true means accepted. The async ones
    // return an operation, so they are compared with nullptr.
    std::function<bool()> request;
    const char* logged;
  };
  // Index 4 is the first one past the four listed scenes. Broken is refused by the call itself, so
  // its file is read when the request is made and not in the destroy phase.
  const std::vector<Case> cases = {
      {"unknown name", [] { return Scenes::loadScene("Nowhere"); },
       "scene 'Nowhere' is not in the build list"},
      {"index past the end", [] { return Scenes::loadScene(4); }, "no scene at build index 4"},
      {"negative index", [] { return Scenes::loadScene(-1); }, "no scene at build index -1"},
      {"unreadable file", [] { return Scenes::loadScene("Broken"); }, "Scenes/Broken.template.json"},
      {"unknown async", [] { return Scenes::loadSceneAsync("Nowhere") != nullptr; }, "not in the build list"},
      {"unload not loaded", [] { return Scenes::unloadSceneAsync("Level") != nullptr; }, "is not loaded"},
      {"unload the last scene", [] { return Scenes::unloadSceneAsync(Scenes::activeScene()) != nullptr; },
       "last loaded scene"},
      {"unload persistent", [] { return Scenes::unloadSceneAsync(Scenes::persistentScene()) != nullptr; },
       "cannot be unloaded"},
  };
  SceneObject::create("Stays");
  for (const Case& c : cases) {
    // Without this, a message left by an earlier case could satisfy a later one; two of them look
    // for nearly the same text.
    engine::Log::clearRecorded();
    EXPECT_FALSE(c.request()) << c.what;
    EXPECT_TRUE(engine::Log::contains(c.logged, engine::LogLevel::Error)) << c.what;
    // An async load finishes within two steps, so three would bring to light a request that was
    // queued in spite of the refusal.
    harness->steps(3);
    EXPECT_NE(SceneObject::find("Stays"), nullptr) << c.what;
    EXPECT_EQ(Scenes::activeScene().name(), "") << c.what;
  }
}

// Uses an assets folder without a build list. Starting up with a boot scene requested logs an
// error and leaves the engine running with an empty list, and a frame can still be stepped.
TEST(ScenesBuildList, AMissingListRefusesEveryLoad) {
  quarnfell_test::TempAssets files;
  // The log is prepared before the harness is built because the message looked for is written
  // during construction.
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  engine::testing::HarnessOptions options;
  options.assetsRoot = files.root();
  options.loadBootScene = true;
  engine::testing::EngineHarness harness(options);
  EXPECT_TRUE(engine::Log::contains("Scenes/build.json is missing", engine::LogLevel::Error));
  EXPECT_EQ(Scenes::sceneCountInBuildSettings(), 0);
  EXPECT_EQ(Scenes::activeScene().name(), "");
  harness.step();
}

// The shipped boot scene, loaded before the first frame as the app does.
class BootSceneTest : public ::testing::Test {
 protected:
  // The harness is created here and not as a plain member, so the log can be reset first. The test
  // below reads the entries recorded during start-up.
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
    options.loadBootScene = true;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(BootSceneTest, IsActiveBeforeTheFirstFrameWithItsCameras) {
  EXPECT_EQ(Scenes::activeScene().name(), "Boot");
  EXPECT_EQ(Scenes::activeScene().buildIndex(), 0);
  // The engine alone does not know the game's launcher component; any other warning is a fault.
  for (const engine::LogEntry& e : engine::Log::recorded()) {
    if (e.text.find("unknown component type GameLauncher") != std::string::npos) continue;
    // Log levels are compared by order, so entries below Warning pass and everything from Warning
    // up fails, with its text shown.
    EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;
  }

  engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->sceneObject().name(), "MainCamera");
  EXPECT_TRUE(main->orthographic);
  EXPECT_FLOAT_EQ(main->orthographicSize, 9.6f);
  EXPECT_EQ(main->transform().position(), engine::Vector3(0.f, 0.f, -10.f));

  SceneObject* ui = SceneObject::find("UICamera");
  ASSERT_NE(ui, nullptr);
  engine::Camera* uiCamera = ui->getComponent<engine::Camera>();
  ASSERT_NE(uiCamera, nullptr);
  // Both cameras use the same orthographic size, so a change to one in the boot scene must be made
  // to the other as well.
  EXPECT_FLOAT_EQ(uiCamera->orthographicSize, 9.6f);
  EXPECT_GT(uiCamera->depth, main->depth);  // drawn over the world
  EXPECT_NE(uiCamera, main);
}

TEST_F(BootSceneTest, ReloadingBootKeepsOneMainCamera) {
  Scenes::loadScene("Boot");
  harness->step();
  // The old main camera is destroyed and a new one created in the same step. A count of two would
  // mean the old scene had stayed behind.
  EXPECT_EQ(SceneObject::findAllWithTag("MainCamera").size(), 1u);
  EXPECT_NE(engine::Camera::main(), nullptr);
}

}  // namespace
