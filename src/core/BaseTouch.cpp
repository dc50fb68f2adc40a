/*
 * Turns the phase of a lone touch into a call of the matching virtual handler, so subclasses react
 * by overriding. The public lists are filled in start with forwarders to those same handlers.
 */
#include "core/BaseTouch.h"

#include "engine/core/Handle.h"
#include "engine/input/Input.h"

namespace Foundation {

void BaseTouch::start() {
  // The lists hold the component's own handlers only; the frame step calls the handlers directly.
  engine::Handle<BaseTouch> self(this);
  // Reset discards handlers added before start. The forwarder holds a handle, so a copy of the
  // list that outlives the component does nothing.
  onTouchBegan.Reset([self](engine::Vector3 p) {
    if (auto* t = self.get()) t->OnTouchBegan(p);
  });
  onTouchMoved.Reset([self](engine::Vector3 p) {
    if (auto* t = self.get()) t->OnTouchMoved(p);
  });
  onTouchEnded.Reset([self](engine::Vector3 p) {
    if (auto* t = self.get()) t->OnTouchEnded(p);
  });
}

void BaseTouch::update() {
  // A second finger silences the handlers, so a touch that ends meanwhile gets no OnTouchEnded.
  if (engine::Input::touchCount() != 1) return;
  const engine::TouchPhase phase = engine::Input::getTouch(0).phase;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const engine::Vector3 position(mouse.x, mouse.y, 0.f);
  switch (phase) {
    case engine::TouchPhase::Began:
      OnTouchBegan(position);
      break;
    case engine::TouchPhase::Moved:
      OnTouchMoved(position);
      break;
    case engine::TouchPhase::Ended:
      OnTouchEnded(position);
      break;
    default:
      break;  // stationary or cancelled: nothing
  }
}

}  // namespace Foundation
