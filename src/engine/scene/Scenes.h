#pragma once
// Scene loading for game code, on the running engine's scene manager.
#include <memory>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/LoadedScene.h"

namespace engine {

class Scenes {
 public:
  // Applied in this frame's destroy phase: a Single load destroys the non-persistent roots there, then
  // builds the new scene, which becomes active. An unknown scene logs an error and changes nothing.
  static bool loadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  static bool loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Progress 0.9 after one frame, done after the next; null (and an error) when refused.
  static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view nameOrPath,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's roots when done; the last loaded scene cannot be unloaded.
  static std::shared_ptr<AsyncOperation> unloadSceneAsync(std::string_view nameOrPath);
  static std::shared_ptr<AsyncOperation> unloadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> unloadSceneAsync(const LoadedScene& scene);

  static LoadedScene activeScene();
  static bool setActiveScene(const LoadedScene& scene);
  static int sceneCount();
  static LoadedScene sceneAt(int index);
  static LoadedScene sceneByName(std::string_view nameOrPath);
  static LoadedScene sceneByBuildIndex(int buildIndex);
  static int sceneCountInBuildSettings();
  // Where keepAcrossScenes puts objects.
  static LoadedScene persistentScene();
  static LoadedScene sceneOf(const SceneObject& object);
};

}  // namespace engine
