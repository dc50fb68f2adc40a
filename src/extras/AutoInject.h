#pragma once
// Fills a window's control fields from the objects of its panel by object name, so that a window needs
// no lookup code. Each window lists its bindings in a table; the empty name is the root itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework {

struct InjectBinding {
  std::string name;
  // Receives each matching object; later matches overwrite earlier ones.
  std::function<void(engine::SceneObject&)> bind;

  // A component field: the object's component of that type, or null when it has none.
  template <class T>
  static InjectBinding Component(std::string name, engine::Handle<T>& field) {
    return {std::move(name),
            [&field](engine::SceneObject& o) { field = engine::Handle<T>(o.getComponent<T>()); }};
  }
  static InjectBinding Object(std::string name, engine::Handle<engine::SceneObject>& field) {
    return {std::move(name),
            [&field](engine::SceneObject& o) { field = engine::Handle<engine::SceneObject>(&o); }};
  }
};

class AutoInject {
 public:
  // Depth first over root and all its descendants, inactive ones included, so that of two objects that
  // share a name the one visited last wins.
  static void Inject(engine::SceneObject* root, const std::vector<InjectBinding>& bindings);
  static void ScanAllChild(engine::SceneObject& object,
                           const std::function<void(engine::SceneObject&)>& visit);
};

}  // namespace PelkFramework
