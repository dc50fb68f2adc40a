#pragma once
// The pointer module: turns this frame's touches into pointer events. Per touch, in this order:
// press (enter, down, potential drag), move (enter/exit, begin drag past the threshold, the press's up
// when a drag takes over, drag), release (up, click, drop, end drag, exit to everything hovered). A
// cancelled touch is a release without click or drop. The desktop feeds the left mouse button as touch 0.
// The frame's wheel turn goes as Scroll to the nearest scroll handler under the mouse.
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem;

class PointerInput : public Behaviour {
 public:
  void process(EventSystem& system);
  bool isPointerOverUi(int pointerId) const;
  // The pointer's data while its touch is down; null otherwise.
  const PointerEventData* pointer(int pointerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
  };
  Pointer& pointerFor(int id, EventSystem& system);
  void handleTouch(const Touch& touch, EventSystem& system);
  void press(PointerEventData& p, SceneObject* hit, EventSystem& system);
  void move(PointerEventData& p, SceneObject* hit);
  void drag(PointerEventData& p, EventSystem& system);
  void release(PointerEventData& p, SceneObject* hit, bool cancelled);
  void exitAndEnter(PointerEventData& p, SceneObject* newEnter);
  void sendScroll(EventSystem& system);

  std::vector<std::unique_ptr<Pointer>> pointers_;
  std::vector<RaycastResult> hits_;
  std::vector<Handle<SceneObject>> leaving_;
  PointerEventData wheel_;
};

}  // namespace engine
