/*
 * Forwards static scene calls to the SceneManager of the running Engine, looked up afresh on each
 * call, so no state is held here. Calls that load, unload or switch scenes fetch it through
 * managerOrLog and, without an engine, log an error and give false or null. Queries go through
 * managerOrNull and quietly answer with a default LoadedScene or 0.
 */
#include "engine/scene/Scenes.h"

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// The pointer is borrowed from the running engine, so use it within the call and do not keep it.
// The caller's name leads the log line, as in "loadScene: no engine is running".
SceneManager* managerOrLog(std::string_view caller) {
  Engine* engine = Engine::current();
  if (!engine) {
    Log::error(fmt::format("{}: no engine is running", caller), "engine");
    return nullptr;
  }
  return &engine->scenes();
}

SceneManager* managerOrNull() {
  Engine* engine = Engine::current();
  return engine ? &engine->scenes() : nullptr;
}

}  // namespace

bool Scenes::loadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  SceneManager* m = managerOrLog("loadScene");
  // The && stops on a null manager, so a missing engine and a failed load both come back as false.
  return m && m->load(nameOrPath, mode);
}

bool Scenes::loadScene(int buildIndex, LoadSceneMode mode) {
  SceneManager* m = managerOrLog("loadScene");
  return m && m->load(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> Scenes::loadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  SceneManager* m = managerOrLog("loadSceneAsync");
  return m ? m->loadAsync(nameOrPath, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> Scenes::loadSceneAsync(int buildIndex, LoadSceneMode mode) {
  SceneManager* m = managerOrLog("loadSceneAsync");
  return m ? m->loadAsync(buildIndex, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> Scenes::unloadSceneAsync(std::string_view nameOrPath) {
  SceneManager* m = managerOrLog("unloadSceneAsync");
  return m ? m->unloadAsync(nameOrPath) : nullptr;
}

std::shared_ptr<AsyncOperation> Scenes::unloadSceneAsync(int buildIndex) {
  SceneManager* m = managerOrLog("unloadSceneAsync");
  return m ? m->unloadAsync(buildIndex) : nullptr;
}

std::shared_ptr<AsyncOperation> Scenes::unloadSceneAsync(const LoadedScene& scene) {
  SceneManager* m = managerOrLog("unloadSceneAsync");
  return m ? m->unloadAsync(scene) : nullptr;
}

LoadedScene Scenes::activeScene() {
  SceneManager* m = managerOrNull();
  return m ? m->active() : LoadedScene();
}

bool Scenes::setActiveScene(const LoadedScene& scene) {
  SceneManager* m = managerOrLog("setActiveScene");
  return m && m->setActive(scene);
}

int Scenes::sceneCount() {
  SceneManager* m = managerOrNull();
  return m ? m->loadedCount() : 0;
}

LoadedScene Scenes::sceneAt(int index) {
  SceneManager* m = managerOrNull();
  return m ? m->loadedAt(index) : LoadedScene();
}

LoadedScene Scenes::sceneByName(std::string_view nameOrPath) {
  SceneManager* m = managerOrNull();
  return m ? m->byName(nameOrPath) : LoadedScene();
}

LoadedScene Scenes::sceneByBuildIndex(int buildIndex) {
  SceneManager* m = managerOrNull();
  return m ? m->byBuildIndex(buildIndex) : LoadedScene();
}

int Scenes::sceneCountInBuildSettings() {
  SceneManager* m = managerOrNull();
  return m ? static_cast<int>(m->buildList().size()) : 0;
}

LoadedScene Scenes::persistentScene() {
  SceneManager* m = managerOrNull();
  return m ? m->persistent() : LoadedScene();
}

LoadedScene Scenes::sceneOf(const SceneObject& object) {
  SceneManager* m = managerOrNull();
  if (!m) return {};
  // The manager gives just a handle, which is mapped back to a LoadedScene: first against the
  // persistent handle, then by a linear scan of the loaded scenes. With loaded handles 3 and 5 and
  // an object in 5, i = 1 matches. A handle that matches none gives a default LoadedScene.
  int handle = m->sceneOf(object);
  if (handle == SceneManager::kPersistentHandle) return m->persistent();
  for (int i = 0; i < m->loadedCount(); ++i) {
    if (m->loadedAt(i).handle() == handle) return m->loadedAt(i);
  }
  return {};
}

}  // namespace engine
