#pragma once
// Finding a cell's parts by their child paths, as both skill upgrade cells do when they are created.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace skillup {

template <class T>
engine::Handle<T> Part(engine::Transform& from, std::string_view path) {
  engine::Transform* child = from.find(path);
  return engine::Handle<T>(child ? child->sceneObject().getComponent<T>() : nullptr);
}

inline engine::Handle<engine::SceneObject> Object(engine::Transform& from, std::string_view path) {
  engine::Transform* child = from.find(path);
  return engine::Handle<engine::SceneObject>(child ? &child->sceneObject() : nullptr);
}

}  // namespace skillup
