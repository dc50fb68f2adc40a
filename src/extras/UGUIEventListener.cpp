/*
 * Passes one control's input events to the callbacks held on its listener. TakeListenerFor finds
 * or adds that listener and records the owner in uiHandler, and the owner then fills the
 * callbacks. The engine's handler methods put each event through CheckNeedHideEvent first, then
 * the event-name callback, then the typed one. ReleaseListenerCallbacks takes an owner's callbacks
 * out by address and slot, after which the owner clears uiHandler itself.
 */
#include "extras/UGUIEventListener.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "extras/OtherEventListenner.h"

namespace PelkFramework {

namespace {

// Buttons inside a scroll view get the plain listener, so that drags reach the scroll view.
bool NeedsDragListener(engine::Selectable* control) {
  // These kinds get the drag variant wherever they sit: a slider inside a scroll view still
  // answers true, while a button in the same place answers false.
  if (dynamic_cast<engine::Scrollbar*>(control) || dynamic_cast<engine::InputField*>(control) ||
      dynamic_cast<engine::Slider*>(control)) {
    return true;
  }
  if (dynamic_cast<engine::Button*>(control)) {
    return control->sceneObject().getComponentInParent<engine::ScrollView>(true) == nullptr;
  }
  // Other kinds get the plain listener, which never raises the drag, drop or scroll callbacks even
  // when an owner has filled them.
  return false;
}

}  // namespace

// Null tells the caller there is nothing to fill: no control, no component added, or a control
// this owner has already wired.
UGUIEventListener* TakeListenerFor(engine::Selectable* control, IUGUIEventHandler* owner) {
  if (!control) return nullptr;
  engine::SceneObject& object = control->sceneObject();
  UGUIEventListener* listener = object.getComponent<UGUIEventListener>();
  if (listener) {
    if (listener->uiHandler == owner) {
      // The handle is still refreshed, since CheckNeedHideEvent judges events by the control it
      // names.
      listener->SetSelectable(control);
      return nullptr;
    }
    // The former owner has to strip its callbacks while uiHandler still names it:
    // RemoveEventHandler in UIBase and UGUIMsgHandler does nothing once the listener belongs to
    // another.
    if (listener->uiHandler) listener->uiHandler->RemoveEventHandler(&object);
  } else if (NeedsDragListener(control)) {
    listener = object.addComponent<UGUIDragEventListenner>();
  } else {
    listener = object.addComponent<UGUIEventListener>();
  }
  if (!listener) return nullptr;
  listener->uiHandler = owner;
  listener->SetSelectable(control);
  return listener;
}

bool UGUIEventListener::CheckNeedHideEvent() const {
  if (!isNeedCheckHideEvent) return false;
  engine::Selectable* control = CurSelectable();
  return !control || !control->isInteractable() || !control->enabled();
}

void UGUIEventListener::Raise(const char* eventName, const UIEventHandler& typed) {
  if (CheckNeedHideEvent()) return;
  // Copies: a callback may close the window and strip this listener.
  const std::string name = sceneObject().name();
  EventNameHandler events = callbacks.onEvent;
  // The argument refers to a field of callbacks, so it is copied before the event-name callback
  // runs; if that one clears the callbacks, the typed one still gets this event.
  UIEventHandler handler = typed;
  events(eventName);
  handler(name);
}

void UGUIEventListener::RaiseDetail(const char* eventName, const UIDragEventHandlerDetail& typed,
                                    const engine::PointerEventData& e) {
  if (CheckNeedHideEvent()) return;
  const std::string name = sceneObject().name();
  EventNameHandler events = callbacks.onEvent;
  UIDragEventHandlerDetail handler = typed;
  events(eventName);
  handler(name, e.delta, e.position);
}

void UGUIEventListener::onPointerClick(engine::PointerEventData&) {
  Raise("onClick", callbacks.onClick);
}

void UGUIEventListener::onPointerDown(engine::PointerEventData& e) {
  // Checked once for all four calls, so a callback that disables the control does not cut the rest
  // short. Two Raise calls would check again in between and would run onDown's typed callback
  // before the onDownDetail name.
  if (CheckNeedHideEvent()) return;
  const std::string name = sceneObject().name();
  EventNameHandler events = callbacks.onEvent;
  UIEventHandler down = callbacks.onDown;
  UIDragEventHandlerDetail detail = callbacks.onDownDetail;
  events("onDown");
  events("onDownDetail");
  down(name);
  detail(name, e.delta, e.position);
}

void UGUIEventListener::onPointerUp(engine::PointerEventData& e) {
  if (CheckNeedHideEvent()) return;
  const std::string name = sceneObject().name();
  EventNameHandler events = callbacks.onEvent;
  UIEventHandler up = callbacks.onUp;
  UIDragEventHandlerDetail detail = callbacks.onUpDetail;
  events("onUp");
  events("onUpDetail");
  up(name);
  detail(name, e.delta, e.position);
}

void UGUIEventListener::onPointerExit(engine::PointerEventData&) {
  Raise("onExit", callbacks.onExit);
}
void UGUIEventListener::onPointerEnter(engine::PointerEventData&) {
  Raise("onEnter", callbacks.onEnter);
}
void UGUIEventListener::onSelect(engine::BaseEventData&) {
  Raise("onSelect", callbacks.onSelect);
}
void UGUIEventListener::onDeselect(engine::BaseEventData&) {
  Raise("onDeSelect", callbacks.onDeSelect);
}
void UGUIEventListener::onMove(engine::AxisEventData&) {
  Raise("onMove", callbacks.onMove);
}
void UGUIEventListener::onSubmit(engine::BaseEventData&) {
  Raise("onSubmit", callbacks.onSubmit);
}
void UGUIEventListener::onCancel(engine::BaseEventData&) {
  Raise("onCancel", callbacks.onCancel);
}

void UGUIEventListener::ClearCallbacks() {
  // Whoever added them, all the callbacks go, but uiHandler stays, so TakeListenerFor still takes
  // that owner's control as wired.
  callbacks = UGUICallbacks{};
}

void UGUIDragEventListenner::onBeginDrag(engine::PointerEventData& e) {
  RaiseDetail("onBeginDrag", callbacks.onBeginDrag, e);
}
void UGUIDragEventListenner::onDrag(engine::PointerEventData& e) {
  RaiseDetail("onDrag", callbacks.onDrag, e);
}
void UGUIDragEventListenner::onEndDrag(engine::PointerEventData& e) {
  RaiseDetail("onEndDrag", callbacks.onEndDrag, e);
}
void UGUIDragEventListenner::onDrop(engine::PointerEventData&) {
  // An event-name callback that compares strings has to match this spelling, capital O included.
  Raise("OnDrop", callbacks.onDrop);
}
void UGUIDragEventListenner::onScroll(engine::PointerEventData&) {
  Raise("onScroll", callbacks.onScroll);
}
void UGUIDragEventListenner::onUpdateSelected(engine::BaseEventData&) {
  Raise("onUpdateSelected", callbacks.onUpdateSelected);
}
void UGUIDragEventListenner::onInitializePotentialDrag(engine::PointerEventData&) {
  Raise("onInitializePotentialDrag", callbacks.onInitializePotentialDrag);
}

// The receiver must be the address that was given to Add. A class with several bases, such as
// UIBase, passes its own this, since a pointer to its IUGUIEventHandler part can hold a different
// address.
void ReleaseListenerCallbacks(UGUIEventListener& listener, const void* receiver) {
  using namespace listener_slot;
  UGUICallbacks& c = listener.callbacks;
  c.onClick.Remove(receiver, kClick);
  c.onDown.Remove(receiver, kDown);
  c.onUp.Remove(receiver, kUp);
  c.onDownDetail.Remove(receiver, kDownDetail);
  c.onUpDetail.Remove(receiver, kUpDetail);
  c.onEnter.Remove(receiver, kEnter);
  c.onExit.Remove(receiver, kExit);
  c.onDrop.Remove(receiver, kDrop);
  c.onBeginDrag.Remove(receiver, kBeginDrag);
  c.onDrag.Remove(receiver, kDrag);
  c.onEndDrag.Remove(receiver, kEndDrag);
  c.onSelect.Remove(receiver, kSelect);
  c.onDeSelect.Remove(receiver, kDeSelect);
  c.onScroll.Remove(receiver, kScroll);
  c.onCancel.Remove(receiver, kCancel);
  c.onSubmit.Remove(receiver, kSubmit);
  c.onMove.Remove(receiver, kMove);
  c.onUpdateSelected.Remove(receiver, kUpdateSelected);
  c.onInitializePotentialDrag.Remove(receiver, kInitializePotentialDrag);
  c.onEvent.Remove(receiver, kEvent);
  if (auto* other = listener.sceneObject().getComponent<OtherEventListenner>()) {
    other->inputvalueChangeAction.Remove(receiver, kStrValueChange);
    other->inputeditEndAction.Remove(receiver, kEditEnd);
    other->togglevalueChangeAction.Remove(receiver, kBoolValueChange);
    other->slidervalueChangeAction.Remove(receiver, kFloatValueChange);
    other->scrollbarvalueChangeAction.Remove(receiver, kFloatValueChange);
    other->onEvent.Remove(receiver, kEvent);
  }
}

}  // namespace PelkFramework
