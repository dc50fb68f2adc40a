#pragma once
// Sets or clears a single click or drag callback on an object; a missing object does nothing. Setting
// replaces what the callback held, and clicks and drags set here are heard even while the control is
// disabled (the check is turned off), the end of a drag keeps the check as it was.
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework {

class TouchHelper {
 public:
  using ClickFn = std::function<void(const std::string&)>;
  using DragFn = std::function<void(const std::string&, engine::Vector2, engine::Vector2)>;

  static void AddClickListener(engine::SceneObject* object, ClickFn onClick);
  static void RemoveClickListener(engine::SceneObject* object);
  static void AddDragListener(engine::SceneObject* object, DragFn onDrag);
  static void AddEndDragListener(engine::SceneObject* object, DragFn onEndDrag);
  // Both add a drag listener when the object has none.
  static void RemoveDragListener(engine::SceneObject* object);
  static void RemoveEndDragListener(engine::SceneObject* object);
};

}  // namespace PelkFramework
