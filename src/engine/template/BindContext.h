#pragma once
// What field readers and copiers need from the instantiation in progress.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

class Object;
class SceneObject;
class Component;

struct BindContext {
  std::string source;  // the template path, for messages
  // A path relative to the new instance's root; null when nothing is there.
  std::function<SceneObject*(std::string_view)> findObject;
  // The index-th component of a registered type on an object.
  std::function<Component*(SceneObject&, std::string_view type, int index)> findComponent;
  int warnings = 0;

  void warn(std::string_view text) {
    ++warnings;
    Log::warning(std::string("template ") + source + ": " + std::string(text), "engine");
  }
};

// Clone of a live subtree: originals map to their copies; anything outside stays as it was.
struct CloneContext {
  std::unordered_map<const Object*, Object*> remap;

  template <class T>
  T* map(T* original) const {
    auto it = remap.find(original);
    return it == remap.end() ? original : dynamic_cast<T*>(it->second);
  }
};

}  // namespace engine
