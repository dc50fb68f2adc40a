#pragma once
// One graphic under a screen point. Results sort by layer, order and depth, all descending.
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class UiRaycaster;

struct RaycastResult {
  Handle<SceneObject> object;
  Handle<UiRaycaster> module;
  int depth = -1;  // draw index inside the sorting canvas
  int layer = 0;   // the sorting canvas's sorting layer value
  int order = 0;   // the sorting canvas's sorting order
  int index = 0;   // discovery order, which breaks ties
  Vector2 screenPosition;

  SceneObject* gameObject() const { return object.get(); }
  bool isValid() const { return object.get() != nullptr; }
};

}  // namespace engine
