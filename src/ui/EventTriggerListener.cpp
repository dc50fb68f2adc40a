/*
 * Routes the pointer, selection and drag notifications of one scene object to replaceable
 * callbacks. A notification arrives in Notify with its kind, Slot turns the kind into one of the
 * handle fields, and the TouchHandle held there calls its function with the parameters stored
 * beside it. EndDragListener works apart from this: it keeps a list of callbacks for the end of a
 * drag and runs them in the order they were added. Get on either listener reuses the component
 * already on the object before adding one.
 */
#include "ui/EventTriggerListener.h"

#include "engine/scene/SceneObject.h"

void OnTouchEventHandle::operator()(engine::SceneObject* listener, engine::BaseEventData* args,
                                    const TouchParams& params) const {
  if (!fn_) return;
  // bound_ tells a handler that never had a receiver, which runs, from one whose receiver is gone,
  // which is skipped; the receiver handle gives null in both cases.
  if (bound_ && !receiver_.get()) return;
  fn_(listener, args, params);
}

void TouchHandle::SetHandle(OnTouchEventHandle _handle, TouchParams _params) {
  DestoryHandle();
  eventHandle = std::move(_handle);
  handleParams = std::move(_params);
}

void TouchHandle::CallEventHandle(engine::SceneObject* _lsitener, engine::BaseEventData* _args) const {
  if (eventHandle) eventHandle(_lsitener, _args, handleParams);
}

void TouchHandle::DestoryHandle() {
  if (eventHandle) eventHandle = OnTouchEventHandle();
}

EventTriggerListener::EventTriggerListener() {
  for (std::shared_ptr<TouchHandle>* slot : Slots()) *slot = std::make_shared<TouchHandle>();
}

std::array<std::shared_ptr<TouchHandle>*, 14> EventTriggerListener::Slots() {
  // In kind order, so that a kind's number indexes it.
  return {&onClick,        &onDoubleClick, &onDown, &onUp,      &onEnter, &onExit,   &onSelect,
          &onUpdateSelect, &onDeSelect,    &onDrag, &onDragEnd, &onDrop,  &onScroll, &onMove};
}

std::shared_ptr<TouchHandle>* EventTriggerListener::Slot(EnumTouchEventType type) {
  const int kind = static_cast<int>(type);
  // A cast can put any int into the enum, so the number is checked before it indexes the 14 slots;
  // 13 is OnMove, the last.
  if (kind < 0 || kind > 13) return nullptr;
  return Slots()[static_cast<size_t>(kind)];
}

EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* go) {
  if (!go) return nullptr;
  if (auto* found = go->getComponent<EventTriggerListener>()) return found;
  return go->addComponent<EventTriggerListener>();
}

void EventTriggerListener::SetEventHandle(EnumTouchEventType _type, OnTouchEventHandle _handle,
                                          TouchParams _params) {
  std::shared_ptr<TouchHandle>* slot = Slot(_type);
  if (!slot) return;
  // The handle fields are public and may have been reset from outside, so an empty one gets a new
  // handle before use.
  if (!*slot) *slot = std::make_shared<TouchHandle>();
  (*slot)->SetHandle(std::move(_handle), std::move(_params));
}

void EventTriggerListener::RemoveHandle(TouchHandle* _handle) {
  if (_handle) _handle->DestoryHandle();
}

void EventTriggerListener::RemoveAllHandle() {
  for (std::shared_ptr<TouchHandle>* slot : Slots())
    if (*slot) (*slot)->DestoryHandle();
}

void EventTriggerListener::Notify(EnumTouchEventType kind, engine::BaseEventData& e) {
  std::shared_ptr<TouchHandle>* slot = Slot(kind);
  // Hold the handle: a handler may replace it.
  std::shared_ptr<TouchHandle> held = slot ? *slot : nullptr;
  if (held) held->CallEventHandle(&sceneObject(), &e);
}

EndDragListener* EndDragListener::Get(engine::SceneObject* go) {
  if (!go) return nullptr;
  if (auto* found = go->getComponent<EndDragListener>()) return found;
  return go->addComponent<EndDragListener>();
}

int EndDragListener::AddHandle(Handler handler) {
  const int id = nextId_++;
  _OnDragEnd.emplace_back(id, std::move(handler));
  return id;
}

void EndDragListener::RemoveHandle(int id) {
  // Ids count up and are not handed out again, so the first match is the only one. An unknown id
  // changes nothing.
  for (size_t i = _OnDragEnd.size(); i-- > 0;) {
    if (_OnDragEnd[i].first == id) {
      _OnDragEnd.erase(_OnDragEnd.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void EndDragListener::onEndDrag(engine::PointerEventData& e) {
  if (_OnDragEnd.empty()) return;
  // Callbacks may add or remove entries while this runs, which would invalidate a walk over the
  // live list. One removed during the walk still runs this time; one added waits for the next
  // drag.
  std::vector<std::pair<int, Handler>> snapshot = _OnDragEnd;
  for (auto& entry : snapshot)
    if (entry.second) entry.second(e);
}
