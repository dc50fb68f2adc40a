#pragma once
// The event system of the UI: the selection, the drag threshold, raycasts over every enabled raycaster,
// and each frame (phase 1) the selected object's UpdateSelected, the navigation from keys and the pointer
// module's delivery.
// The first enabled event system is the current one.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class PointerInput;

class EventSystem : public Behaviour {
 public:
  static EventSystem* current();

  SceneObject* selected() const { return selected_.get(); }
  // Deselect to the old object, then Select to the new one; a change from inside those handlers is refused.
  void setSelected(SceneObject* object);
  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void setPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

  // Whether a pointer (any, for -1) is over a UI graphic now.
  bool isPointerOverUi(int pointerId = -1) const;
  // Every hit under the pointer's position, top first.
  void raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

  // The pointer module on this object when it is active and enabled.
  PointerInput* pointerInput() const;
  // One frame of delivery; the engine calls it in phase 1.
  void process();

  static void Bind(Binder<EventSystem>& b);

 protected:
  const void* uniqueKind() const override;
  void onEnable() override;
  void onDisable() override;

 private:
  // Keys and axes to the selection: Move when the raw axes change to a new direction (one event per
  // change, no repeat while held). Submit and Cancel from keys go with the pointer module's delivery
  // (KeySubmitCancel.h).
  void sendNavigationEvents();

  Handle<SceneObject> selected_;
  Vector2 lastMove_;
  int pixelDragThreshold_ = 10;
  int selecting_ = 0;  // a selection change under way
};

}  // namespace engine
