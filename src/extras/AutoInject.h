#pragma once
// Fills a window's marked fields from the objects of its panel by object name, so that a window needs
// no lookup code for its controls. A window lists its marked fields in InjectFields(); the empty name
// binds the root itself.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework {

// The marker on a field: the object name it binds to. ScanObject fills in the field's declared type
// and `fi`, which stores a visited object (or its transform or component) in the field; `fi` stays
// empty for a field of any other type.
struct AutoInjectAttribute {
  explicit AutoInjectAttribute(std::string markedName) : name(std::move(markedName)) {}

  std::string name;
  std::type_index type = typeid(void);
  std::function<void(engine::SceneObject&)> fi;
};

// One field of a target with the markers put on it.
struct InjectField {
  std::vector<AutoInjectAttribute> markers;
  std::type_index type = typeid(void);
  std::function<void(engine::SceneObject&)> set;

  template <class T>
  static InjectField Of(engine::Handle<T>& field, std::vector<AutoInjectAttribute> markers);
  // A field that is neither an object, a transform nor a component: marked, but never bound.
  template <class T>
  static InjectField Of(T& /*field*/, std::vector<AutoInjectAttribute> markers) {
    return {std::move(markers), typeid(T), {}};
  }
};

class IAutoInjectTarget {
 public:
  virtual ~IAutoInjectTarget() = default;
  // Every field of the target, marked or not, in declaration order.
  virtual std::vector<InjectField> InjectFields() = 0;
};

// Marker key -> the markers under it, in field order.
using InjectMap = std::map<std::string, std::vector<AutoInjectAttribute>>;

class AutoInject {
 public:
  static void Inject(engine::SceneObject* root, IAutoInjectTarget* target);
  // The marked fields by key; none when the target has no marked field. A field marked more than once
  // warns and keeps its last marker.
  static std::optional<InjectMap> ScanObject(IAutoInjectTarget& target);
  // Depth first over root and all its descendants, inactive ones included, so that of two objects that
  // share a name the one visited last wins; root itself answers to the empty key only.
  static void BeginInject(IAutoInjectTarget& target, engine::SceneObject& root, const InjectMap& map);
  static void ScanAllChild(engine::SceneObject& object,
                           const std::function<void(engine::SceneObject&)>& visit);
};

template <class T>
InjectField InjectField::Of(engine::Handle<T>& field, std::vector<AutoInjectAttribute> markers) {
  std::function<void(engine::SceneObject&)> set;
  if constexpr (std::is_same_v<T, engine::SceneObject>) {
    set = [&field](engine::SceneObject& o) { field = engine::Handle<T>(&o); };
  } else if constexpr (std::is_same_v<T, engine::Transform>) {
    set = [&field](engine::SceneObject& o) { field = engine::Handle<T>(&o.transform()); };
  } else if constexpr (std::is_base_of_v<engine::Component, T>) {
    set = [&field](engine::SceneObject& o) { field = engine::Handle<T>(o.getComponent<T>()); };
  }
  return {std::move(markers), typeid(T), std::move(set)};
}

}  // namespace PelkFramework
