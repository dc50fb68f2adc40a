/*
 * Runs scene loads and unloads as routines that poll an engine operation once per frame. The usual
 * load path waits for the operation, makes the new scene active, waits one more frame, records the
 * active scene in currentScene and then calls back. The progress overload polls a
 * SceneBundleRequest instead, and unloading records the scene before its extra frame. Calls are
 * not queued behind one another, so with overlapping loads currentScene holds whatever the last
 * one to record saw.
 */
#include "extras/SceneMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

namespace PelkFramework {

namespace {

// The engine's own asynchronous load stands in for the bundle package's request.
class EngineSceneRequest : public SceneBundleRequest {
 public:
  explicit EngineSceneRequest(std::shared_ptr<engine::AsyncOperation> op) : op_(std::move(op)) {}
  // Without an operation the request counts as done with full progress, so a polling loop ends
  // instead of waiting forever.
  bool IsDone() const override { return !op_ || op_->isDone(); }
  float Progress() const override { return op_ ? op_->progress() : 1.f; }

 private:
  std::shared_ptr<engine::AsyncOperation> op_;
};

// A null operation counts as finished. The routines then go on to their callback, so a callback
// alone does not prove that a scene was loaded.
bool Pending(const std::shared_ptr<engine::AsyncOperation>& op) {
  return op && !op->isDone();
}

// An invalid scene, such as a name that was not found, leaves the active scene unchanged.
void MakeActive(const engine::LoadedScene& scene) {
  if (scene.isValid()) engine::Scenes::setActiveScene(scene);
}

// std::to_string writes six decimals: 0.25 becomes "0.250000" and is cut to "0.25". For 10,
// stripping stops at the point in "10.", so the zero of the whole part survives.
std::string FormatFloat(float value) {
  std::string text = std::to_string(value);
  // The shortest form, as the log reads it ("0.9", "1").
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void SceneMgr::LoadScene(const std::string& sceneName) {
  // The warning does not stop the call; the scene is loaded again.
  if (engine::Scenes::activeScene().name() == sceneName) {
    engine::Log::warning("名为" + sceneName + "的场景已经加载过了！");
  }
  engine::Scenes::loadScene(sceneName, engine::LoadSceneMode::Single);
  // The load applies in this frame's destroy phase; the active scene is recorded as it stands.
  currentScene = engine::Scenes::activeScene();
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, OnSceneNameChanged onSceneChanged) {
  startRoutine(LoadTargetSceneAsync(sceneName, std::move(onSceneChanged)));
}

void SceneMgr::LoadSceneAsync(int sceneIndex, OnSceneIndexChanged onSceneChanged) {
  startRoutine(LoadTargetSceneAsync(sceneIndex, std::move(onSceneChanged)));
}

void SceneMgr::LoadSceneAdditiveAsync(const std::string& sceneName, OnSceneNameChanged onsceneChanged) {
  startRoutine(LoadTargetSceneAdditiveAsync(sceneName, std::move(onsceneChanged)));
}

void SceneMgr::LoadSceneAdditiveAsync(const std::string& sceneName, OnSceneProgress onSceneProgress,
                                      OnSceneNameChanged onsceneChanged) {
  startRoutine(
      LoadTargetSceneAdditiveAsync(sceneName, std::move(onSceneProgress), std::move(onsceneChanged)));
}

void SceneMgr::UnloadSceneAsync(const std::string& sceneName, OnSceneNameChanged onSceneChanged) {
  startRoutine(UnloadTargeSceneAsync(sceneName, std::move(onSceneChanged)));
}

// The name is taken by value because the routine runs on after its caller returns; a reference
// could dangle after the first co_await.
engine::Routine SceneMgr::LoadTargetSceneAsync(std::string sceneName, OnSceneNameChanged onSceneChanged) {
  if (engine::Scenes::activeScene().name() == sceneName) {
    engine::Log::warning("名为" + sceneName + "的场景已经加载过了！");
  }
  auto op = engine::Scenes::loadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  while (Pending(op)) co_await engine::NextFrame{};
  MakeActive(engine::Scenes::sceneByName(sceneName));
  co_await engine::NextFrame{};
  // Recorded before the callback, so a callback that reads CurrentScene() sees the result of this
  // load.
  currentScene = engine::Scenes::activeScene();
  if (onSceneChanged) onSceneChanged(sceneName);
}

engine::Routine SceneMgr::LoadTargetSceneAsync(int sceneIndex, OnSceneIndexChanged onSceneChanged) {
  if (engine::Scenes::activeScene().buildIndex() == sceneIndex) {
    engine::Log::warning("索引为" + std::to_string(sceneIndex) + "的场景已经加载过了！");
  }
  auto op = engine::Scenes::loadSceneAsync(sceneIndex, engine::LoadSceneMode::Single);
  while (Pending(op)) co_await engine::NextFrame{};
  // Looked up by build index, since no name is known here.
  MakeActive(engine::Scenes::sceneByBuildIndex(sceneIndex));
  co_await engine::NextFrame{};
  currentScene = engine::Scenes::activeScene();
  if (onSceneChanged) onSceneChanged(sceneIndex);
}

engine::Routine SceneMgr::LoadTargetSceneAdditiveAsync(std::string sceneName,
                                                       OnSceneNameChanged onsceneChanged) {
  // Additive mode keeps the scenes already loaded; the new one still becomes the active scene
  // below.
  auto op = engine::Scenes::loadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  while (Pending(op)) co_await engine::NextFrame{};
  MakeActive(engine::Scenes::sceneByName(sceneName));
  co_await engine::NextFrame{};
  currentScene = engine::Scenes::activeScene();
  if (onsceneChanged) onsceneChanged(sceneName);
}

engine::Routine SceneMgr::LoadTargetSceneAdditiveAsync(std::string sceneName, OnSceneProgress onSceneProgress,
                                                       OnSceneNameChanged onsceneChanged) {
  std::shared_ptr<SceneBundleRequest> request = RequestBundleScene(sceneName);
  // Progress is reported only while the request is unfinished, so the receiver may never see 1,
  // and sees nothing if the request is done at the first check. A null request from a custom
  // loader skips the loop, and the name callback still follows one frame later.
  while (request && !request->IsDone()) {
    float progress = request->Progress();
    engine::Log::info("progress===" + FormatFloat(progress));
    if (onSceneProgress) onSceneProgress(progress);
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  if (onsceneChanged) onsceneChanged(sceneName);
}

engine::Routine SceneMgr::UnloadTargeSceneAsync(std::string sceneName, OnSceneNameChanged onSceneChanged) {
  auto op = engine::Scenes::unloadSceneAsync(sceneName);
  while (Pending(op)) co_await engine::NextFrame{};
  // If the unloaded scene was the active one, this picks up whichever scene the engine has made
  // active since.
  currentScene = engine::Scenes::activeScene();
  co_await engine::NextFrame{};
  if (onSceneChanged) onSceneChanged(sceneName);
}

// A custom loader takes precedence and is looked up per call, so swapping it affects later
// requests and not one already being polled.
std::shared_ptr<SceneBundleRequest> SceneMgr::RequestBundleScene(const std::string& sceneName) {
  if (bundleLoader) return bundleLoader(sceneName);
  return std::make_shared<EngineSceneRequest>(
      engine::Scenes::loadSceneAsync(sceneName, engine::LoadSceneMode::Single));
}

}  // namespace PelkFramework
