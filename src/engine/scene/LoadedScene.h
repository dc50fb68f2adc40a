#pragma once
// A loaded scene as callers see it: a value that goes stale (isLoaded false) once the scene unloads.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

class LoadedScene {
 public:
  LoadedScene() = default;
  LoadedScene(int id, std::string name, std::string path, int buildIndex)
      : id_(id), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

  // False for the empty value that failed lookups return.
  bool isValid() const { return id_ != 0; }
  bool isLoaded() const;
  int handle() const { return id_; }
  const std::string& name() const { return name_; }
  // The asset path of its file ("Scenes/Boot"); empty for the untitled start-up scene.
  const std::string& path() const { return path_; }
  // Its place in the build list; -1 when it has none.
  int buildIndex() const { return buildIndex_; }
  // Its root objects in scene order, inactive ones included.
  std::vector<SceneObject*> rootObjects() const;
  int rootCount() const { return static_cast<int>(rootObjects().size()); }

  bool operator==(const LoadedScene& other) const { return id_ == other.id_; }

 private:
  int id_ = 0;
  std::string name_;
  std::string path_;
  int buildIndex_ = -1;
};

}  // namespace engine
