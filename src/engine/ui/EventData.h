#pragma once
// What the event system hands to handlers: the base (the system, "used"), pointer data for touches and
// the axis data of moves.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;

enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection : int { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem;
  bool used = false;
  void use() { used = true; }
  SceneObject* selectedObject() const;
};

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;  // since the previous frame
  Vector2 pressPosition;
  Vector2 scrollDelta;
  double clickTime = -1e9;  // unscaled time of the latest press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  // Handlers may clear it (a slider drags at once).
  bool useDragThreshold = true;

  Handle<SceneObject> pointerEnter;
  Handle<SceneObject> pointerPress;  // took the down (or the click when nothing took the down)
  Handle<SceneObject> lastPress;
  Handle<SceneObject> rawPointerPress;  // the object first under the press
  Handle<SceneObject> pointerDrag;
  // Objects that have had Enter and not yet Exit, the deepest first.
  std::vector<Handle<SceneObject>> hovered;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  // The cameras through which the press and the current hit see their canvases (null: pixel space).
  Camera* pressEventCamera() const;
  Camera* enterEventCamera() const;
  bool isPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
};

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
