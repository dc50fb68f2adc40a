/*
 * Attaches click and drag callbacks to scene objects through listener components, adding the
 * component where it is needed. Clicks live on a UGUIEventListener, drags and drag ends together
 * on one UGUIDragEventListenner. A null object is ignored throughout.
 */
#include "extras/TouchHelper.h"

#include <utility>

#include "extras/UGUIEventListener.h"

namespace PelkFramework {

namespace {

template <class T>
T* GetOrAdd(engine::SceneObject& object) {
  // Reusing the component found keeps repeated registrations on a single listener instead of
  // stacking up new ones.
  if (T* found = object.getComponent<T>()) return found;
  return object.addComponent<T>();
}

}  // namespace

void TouchHelper::AddClickListener(engine::SceneObject* object, ClickFn onClick) {
  if (!object) return;
  UGUIEventListener* listener = GetOrAdd<UGUIEventListener>(*object);
  if (!listener) return;
  listener->callbacks.onClick.Set(std::move(onClick));
  // Set after the null check and on each registration, so a listener that was already on the
  // object gets it as well.
  listener->isNeedCheckHideEvent = false;
}

void TouchHelper::RemoveClickListener(engine::SceneObject* object) {
  if (!object) return;
  // Only looks the listener up, so an object without one is left as it was.
  if (auto* listener = object->getComponent<UGUIEventListener>()) listener->callbacks.onClick.Clear();
}

void TouchHelper::AddDragListener(engine::SceneObject* object, DragFn onDrag) {
  if (!object) return;
  UGUIDragEventListenner* listener = GetOrAdd<UGUIDragEventListenner>(*object);
  if (!listener) return;
  listener->callbacks.onDrag.Set(std::move(onDrag));
  listener->isNeedCheckHideEvent = false;
}

// Uses the same component as AddDragListener, so both callbacks can be set in either order.
void TouchHelper::AddEndDragListener(engine::SceneObject* object, DragFn onEndDrag) {
  if (!object) return;
  if (auto* listener = GetOrAdd<UGUIDragEventListenner>(*object))
    listener->callbacks.onEndDrag.Set(std::move(onEndDrag));
}

void TouchHelper::RemoveDragListener(engine::SceneObject* object) {
  if (!object) return;
  // Clears the drag callback alone; one set for the end of the drag stays, and the component
  // remains on the object.
  if (auto* listener = GetOrAdd<UGUIDragEventListenner>(*object)) listener->callbacks.onDrag.Clear();
}

void TouchHelper::RemoveEndDragListener(engine::SceneObject* object) {
  if (!object) return;
  if (auto* listener = GetOrAdd<UGUIDragEventListenner>(*object)) listener->callbacks.onEndDrag.Clear();
}

}  // namespace PelkFramework
