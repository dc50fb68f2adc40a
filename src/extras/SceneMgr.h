#pragma once
// The framework's scene loader: each asynchronous load runs as a routine of this component and calls
// back once when it is done.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LoadedScene.h"

namespace PelkFramework {

// The asset-bundle package's scene request; the stand-in loads the scene through the engine.
class SceneBundleRequest {
 public:
  virtual ~SceneBundleRequest() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const = 0;
};

class SceneMgr : public engine::Behaviour {
 public:
  using OnSceneNameChanged = std::function<void(const std::string&)>;
  using OnSceneIndexChanged = std::function<void(int)>;
  using OnSceneProgress = std::function<void(float)>;
  using BundleSceneLoader = std::function<std::shared_ptr<SceneBundleRequest>(const std::string& sceneName)>;

  void LoadScene(const std::string& sceneName);
  void LoadSceneAsync(const std::string& sceneName, OnSceneNameChanged onSceneChanged);
  void LoadSceneAsync(int sceneIndex, OnSceneIndexChanged onSceneChanged);
  void LoadSceneAdditiveAsync(const std::string& sceneName, OnSceneNameChanged onsceneChanged);
  // Through the bundle package, replacing the loaded scenes: progress each frame until done, then the
  // name once. Neither makes a scene active nor records it.
  void LoadSceneAdditiveAsync(const std::string& sceneName, OnSceneProgress onSceneProgress,
                              OnSceneNameChanged onsceneChanged);
  void UnloadSceneAsync(const std::string& sceneName, OnSceneNameChanged onSceneChanged);

  engine::Routine LoadTargetSceneAsync(std::string sceneName, OnSceneNameChanged onSceneChanged);
  engine::Routine LoadTargetSceneAsync(int sceneIndex, OnSceneIndexChanged onSceneChanged);
  engine::Routine LoadTargetSceneAdditiveAsync(std::string sceneName, OnSceneNameChanged onsceneChanged);
  engine::Routine LoadTargetSceneAdditiveAsync(std::string sceneName, OnSceneProgress onSceneProgress,
                                               OnSceneNameChanged onsceneChanged);
  engine::Routine UnloadTargeSceneAsync(std::string sceneName, OnSceneNameChanged onSceneChanged);

  const engine::LoadedScene& CurrentScene() const { return currentScene; }
  // Swaps the bundle package's scene request (tests, hosts with real bundles).
  void SetBundleSceneLoader(BundleSceneLoader loader) { bundleLoader = std::move(loader); }

 private:
  std::shared_ptr<SceneBundleRequest> RequestBundleScene(const std::string& sceneName);

  engine::LoadedScene currentScene;
  BundleSceneLoader bundleLoader;
};

}  // namespace PelkFramework
