#include "extras/UGUIMsgHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TableView.h"
#include "extras/OtherEventListenner.h"

namespace PelkFramework {

namespace {

// Owner-token slots, one per callback field, so RemoveEventHandler takes out exactly what was added.
enum Slot : int {
  kClick = 1,
  kDown,
  kUp,
  kDownDetail,
  kUpDetail,
  kEnter,
  kExit,
  kDrop,
  kBeginDrag,
  kDrag,
  kEndDrag,
  kSelect,
  kDeSelect,
  kScroll,
  kCancel,
  kSubmit,
  kMove,
  kUpdateSelected,
  kInitializePotentialDrag,
  kEvent,
  kStrValueChange,
  kEditEnd,
  kBoolValueChange,
  kFloatValueChange,
};

bool InsideTableView(const engine::SceneObject& object) {
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->sceneObject().getComponent<engine::TableView>()) return true;
  }
  return false;
}

}  // namespace

void UGUIMsgHandler::AttachListener(engine::SceneObject* root) {
  if (!root) return;
  for (engine::Selectable* control : root->getComponentsInChildren<engine::Selectable>(true)) {
    if (!InsideTableView(control->sceneObject())) AddEventaHandler(control);
  }
}

void UGUIMsgHandler::AddEventaHandler(engine::Selectable* control) {
  if (UGUIEventListener* listener = TakeListenerFor(control, this)) AddEventHandlerEx(listener);
}

void UGUIMsgHandler::AddEventHandlerEx(UGUIEventListener* listener) {
  UGUICallbacks& c = listener->callbacks;
  c.onClick.Add(this, kClick, onClick);
  c.onDown.Add(this, kDown, onDown);
  c.onUp.Add(this, kUp, onUp);
  c.onDownDetail.Add(this, kDownDetail, onDownDetail);
  c.onUpDetail.Add(this, kUpDetail, onUpDetail);
  c.onEnter.Add(this, kEnter, onEnter);
  c.onExit.Add(this, kExit, onExit);
  c.onDrop.Add(this, kDrop, onDrop);
  c.onBeginDrag.Add(this, kBeginDrag, onBeginDrag);
  c.onDrag.Add(this, kDrag, onDrag);
  c.onEndDrag.Add(this, kEndDrag, onEndDrag);
  c.onSelect.Add(this, kSelect, onSelect);
  c.onDeSelect.Add(this, kDeSelect, onDeSelect);
  c.onScroll.Add(this, kScroll, onScroll);
  c.onCancel.Add(this, kCancel, onCancel);
  c.onSubmit.Add(this, kSubmit, onSubmit);
  c.onMove.Add(this, kMove, onMove);
  c.onUpdateSelected.Add(this, kUpdateSelected, onUpdateSelected);
  c.onInitializePotentialDrag.Add(this, kInitializePotentialDrag, onInitializePotentialDrag);
  c.onEvent.Add(this, kEvent, onEvent);
  AddOtherEventHandler(&listener->sceneObject());
}

void UGUIMsgHandler::AddOtherEventHandler(engine::SceneObject* object) {
  if (!object) return;
  auto* other = object->getComponent<OtherEventListenner>();
  if (!other) other = object->addComponent<OtherEventListenner>();
  if (!other) return;
  other->inputvalueChangeAction.Add(this, kStrValueChange, onStrValueChange);
  other->inputeditEndAction.Add(this, kEditEnd, onEditEnd);
  other->togglevalueChangeAction.Add(this, kBoolValueChange, onBoolValueChange);
  other->slidervalueChangeAction.Add(this, kFloatValueChange, onFloatValueChange);
  other->scrollbarvalueChangeAction.Add(this, kFloatValueChange, onFloatValueChange);
  other->onEvent.Add(this, kEvent, onEvent);
}

void UGUIMsgHandler::UnAttachListener(engine::SceneObject* root) {
  if (!root) return;
  for (engine::Selectable* control : root->getComponentsInChildren<engine::Selectable>(true)) {
    RemoveEventHandler(&control->sceneObject());
  }
}

void UGUIMsgHandler::RemoveEventHandler(engine::SceneObject* control) {
  UGUIEventListener* listener = control ? control->getComponent<UGUIEventListener>() : nullptr;
  if (!listener || listener->uiHandler != this) return;
  UGUICallbacks& c = listener->callbacks;
  c.onClick.Remove(this, kClick);
  c.onDown.Remove(this, kDown);
  c.onUp.Remove(this, kUp);
  c.onDownDetail.Remove(this, kDownDetail);
  c.onUpDetail.Remove(this, kUpDetail);
  c.onEnter.Remove(this, kEnter);
  c.onExit.Remove(this, kExit);
  c.onDrop.Remove(this, kDrop);
  c.onBeginDrag.Remove(this, kBeginDrag);
  c.onDrag.Remove(this, kDrag);
  c.onEndDrag.Remove(this, kEndDrag);
  c.onSelect.Remove(this, kSelect);
  c.onDeSelect.Remove(this, kDeSelect);
  c.onScroll.Remove(this, kScroll);
  c.onCancel.Remove(this, kCancel);
  c.onSubmit.Remove(this, kSubmit);
  c.onMove.Remove(this, kMove);
  c.onUpdateSelected.Remove(this, kUpdateSelected);
  c.onInitializePotentialDrag.Remove(this, kInitializePotentialDrag);
  c.onEvent.Remove(this, kEvent);
  if (auto* other = control->getComponent<OtherEventListenner>()) {
    other->inputvalueChangeAction.Remove(this, kStrValueChange);
    other->inputeditEndAction.Remove(this, kEditEnd);
    other->togglevalueChangeAction.Remove(this, kBoolValueChange);
    other->slidervalueChangeAction.Remove(this, kFloatValueChange);
    other->scrollbarvalueChangeAction.Remove(this, kFloatValueChange);
    other->onEvent.Remove(this, kEvent);
  }
  listener->uiHandler = nullptr;
}

}  // namespace PelkFramework
