/*
 * Templates that reach a component from a transform, a scene object or another component. The
 * overloads only convert their starting point: GetComponentByPath ends in the Transform version
 * and GetOrAddComponent in the SceneObject version. A null start is passed along as null, so
 * callers may chain lookups without checking first, but they must check the result.
 */
#pragma once
// Finding parts by child path and adding components on demand; misses are logged, never thrown.
#include <string>
#include <string_view>
#include <type_traits>

#include "core/TypeName.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class MethodExtension {
 public:
  template <class T>
  static T* GetComponentByPath(engine::Transform* from, std::string_view path) {
    // A null start and a wrong path share one branch: both log the path and return null.
    engine::Transform* child = from ? from->find(path) : nullptr;
    if (!child) {
      engine::Log::error("GetComponentByPath not Find GameObject at Path: " + std::string(path), "engine");
      return nullptr;
    }
    T* found = child->sceneObject().getComponent<T>();
    // Logged apart from a missing child, and with the type's name, so the log tells a wrong path
    // from a missing component.
    if (!found) {
      engine::Log::error("GetComponentByPath not Find [ " + std::string(Foundation::TypeName<T>::full) +
                             " ] Component at Path:" + std::string(path),
                         "engine");
    }
    return found;
  }
  template <class T>
  static T* GetComponentByPath(engine::SceneObject* from, std::string_view path) {
    return GetComponentByPath<T>(from ? &from->transform() : nullptr, path);
  }
  template <class T>
  static T* GetComponentByPath(engine::Component* from, std::string_view path) {
    return GetComponentByPath<T>(from ? &from->transform() : nullptr, path);
  }

  // An empty path means the object itself. An abstract T can only be found, not added.
  template <class T>
  static T* GetOrAddComponent(engine::SceneObject* from, std::string_view path) {
    // An empty path skips FindChild, so a null start then gives null without a log line.
    engine::Transform* target =
        path.empty() ? (from ? &from->transform() : nullptr)
                     : FindChild(from ? &from->transform() : nullptr, path, "GetOrAddComponent");
    if (!target) return nullptr;
    engine::SceneObject& object = target->sceneObject();
    // An existing component wins, so repeated calls return it and add nothing.
    if (T* existing = object.getComponent<T>()) return existing;
    // The test is made at compile time because addComponent could not even be compiled for an
    // abstract T.
    if constexpr (std::is_abstract_v<T>) {
      return nullptr;
    } else {
      return object.addComponent<T>();
    }
  }
  template <class T>
  static T* GetOrAddComponent(engine::Component* from, std::string_view path) {
    return GetOrAddComponent<T>(from ? &from->sceneObject() : nullptr, path);
  }
  template <class T>
  static T* GetOrAddComponent(engine::Transform* from, std::string_view path) {
    return GetOrAddComponent<T>(from ? &from->sceneObject() : nullptr, path);
  }

 private:
  static engine::Transform* FindChild(engine::Transform* from, std::string_view path,
                                      std::string_view operation);
};
