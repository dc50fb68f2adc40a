#pragma once
// The loaded scenes of one engine: the build list, which roots belong to which scene, and the loads
// and unloads that take effect in the destroy phase.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/LoadedScene.h"

namespace engine {

class SceneTree;
class SceneObject;
class Template;

inline constexpr std::string_view kBuildListAsset = "Scenes/build";  // .json
inline constexpr std::string_view kBootSceneName = "Boot";
inline constexpr std::string_view kPersistentSceneName = "Persistent";

class SceneManager {
 public:
  // Handles of the two scenes every engine has from the start.
  static constexpr int kPersistentHandle = -1;
  static constexpr int kUntitledHandle = 1;

  explicit SceneManager(SceneTree& objects);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Scene names in build order, read from Scenes/build.json on first use.
  const std::vector<std::string>& buildList();

  // Takes effect in this frame's destroy phase (the next frame's when called after it). False, with
  // an error, when the scene is not in the build list or its file does not load.
  bool load(std::string_view nameOrPath, LoadSceneMode mode);
  bool load(int buildIndex, LoadSceneMode mode);
  // Progress 0.9 after one frame, done in the destroy phase of the next. Null when refused.
  std::shared_ptr<AsyncOperation> loadAsync(std::string_view nameOrPath, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> loadAsync(int buildIndex, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> unloadAsync(std::string_view nameOrPath);
  std::shared_ptr<AsyncOperation> unloadAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> unloadAsync(const LoadedScene& scene);
  // A Single load done at once (start-up, before any frame).
  bool loadNow(std::string_view nameOrPath);
  // Why the last refused load was refused; empty while none was.
  const std::string& lastLoadError() const { return loadError_; }

  LoadedScene active() const;
  // False, with an error, for a scene that is not loaded or the persistent one.
  bool setActive(const LoadedScene& scene);
  // Loaded scenes in load order, the persistent one excluded.
  int loadedCount() const { return static_cast<int>(loaded_.size()); }
  LoadedScene loadedAt(int index) const;
  LoadedScene byName(std::string_view nameOrPath) const;
  LoadedScene byBuildIndex(int buildIndex) const;
  LoadedScene persistent() const;
  bool isLoaded(int handle) const;

  // The scene an object's root belongs to.
  int sceneOf(const SceneObject& object) const;
  std::vector<SceneObject*> rootsOf(int handle) const;

  // The destroy phase: applies the requests that are due and advances the others.
  void runPending();

 private:
  struct BuildEntry {
    int index = -1;
    std::string name;
    std::string path;
  };
  struct Request {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    LoadSceneMode mode = LoadSceneMode::Single;
    BuildEntry entry;
    std::shared_ptr<Template> file;
    int unloadHandle = 0;
    std::shared_ptr<AsyncOperation> operation;  // null for a load that is not async
    int64_t frame = 0;
  };

  std::optional<BuildEntry> findEntry(std::string_view caller, std::string_view nameOrPath);
  std::optional<BuildEntry> findEntry(std::string_view caller, int buildIndex);
  std::shared_ptr<Template> loadFile(std::string_view caller, const BuildEntry& entry);
  bool queueLoad(std::string_view caller, std::optional<BuildEntry> entry, LoadSceneMode mode,
                 std::shared_ptr<AsyncOperation> operation);
  std::shared_ptr<AsyncOperation> queueUnload(const LoadedScene& scene, std::string_view what);
  bool isLastLoaded(int handle) const;
  void apply(Request& request);
  void applyLoad(const Request& request);
  void applyUnload(const Request& request);
  void destroyRoots(bool (*doomed)(const SceneObject&, int), int handle);
  void instantiateInto(const Template& file, int handle);
  void makeActive(int handle);
  const LoadedScene* record(int handle) const;

  SceneTree& objects_;
  std::optional<std::vector<BuildEntry>> build_;
  std::vector<std::string> buildNames_;
  std::string buildListError_;
  std::string loadError_;
  std::vector<LoadedScene> loaded_;
  int active_ = kUntitledHandle;
  int nextHandle_ = kUntitledHandle + 1;
  std::vector<Request> pending_;
};

}  // namespace engine
