/*
 * Copies this component's callback fields into the listeners of the controls under a root, and
 * takes them out again by owner and slot. AttachListener sets the table views' callbacks, then
 * passes the controls outside tables through AddEventaHandler, which fills a listener only when
 * TakeListenerFor returns one. AddOtherEventHandler puts the value-change callbacks on a second
 * component of the same object.
 */
#include "extras/UGUIMsgHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TableView.h"
#include "extras/OtherEventListenner.h"

namespace PelkFramework {

namespace {

using namespace listener_slot;

bool InsideTableView(const engine::SceneObject& object) {
  // The walk starts at the parent, so a control on the same object as a table view does not count
  // as inside it, while a control at any depth below one does.
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->sceneObject().getComponent<engine::TableView>()) return true;
  }
  return false;
}

}  // namespace

void UGUIMsgHandler::AttachListener(engine::SceneObject* root) {
  if (!root) return;
  for (engine::TableView* table : root->getComponentsInChildren<engine::TableView>(true))
    AddOtherEventListener(table);
  for (engine::Selectable* control : root->getComponentsInChildren<engine::Selectable>(true)) {
    if (!InsideTableView(control->sceneObject())) AddEventaHandler(control);
  }
}

void UGUIMsgHandler::AddEventaHandler(engine::Selectable* control) {
  if (UGUIEventListener* listener = TakeListenerFor(control, this)) AddEventHandlerEx(listener);
}

void UGUIMsgHandler::AddEventHandlerEx(UGUIEventListener* listener) {
  UGUICallbacks& c = listener->callbacks;
  // Each slot here must be the one ReleaseListenerCallbacks uses for the same field, or the
  // callback would stay behind after the release.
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
  // Sliders and scrollbars both end in onFloatValueChange with the same kind of arguments, so the
  // callback has only the name to tell them apart. The shared slot does not clash, as the two
  // fields are separate.
  other->slidervalueChangeAction.Add(this, kFloatValueChange, onFloatValueChange);
  other->scrollbarvalueChangeAction.Add(this, kFloatValueChange, onFloatValueChange);
  other->onEvent.Add(this, kEvent, onEvent);
}

void UGUIMsgHandler::AddOtherEventListener(engine::TableView* table) {
  if (!table) return;
  table->onCellInit = onTableviewCellInit;
  table->onCellClick = onTableviewClick;
  table->onCellPress = onTableviewPress;
}

void UGUIMsgHandler::RemoveOtherEventListener(engine::TableView* table) {
  if (table) table->onCellInit = nullptr;
}

void UGUIMsgHandler::UnAttachListener(engine::SceneObject* root) {
  if (!root) return;
  for (engine::TableView* table : root->getComponentsInChildren<engine::TableView>(true))
    RemoveOtherEventListener(table);
  // Controls in table cells are not skipped as they are in AttachListener: one wired directly
  // through AddEventaHandler is released too, and RemoveEventHandler passes over those this
  // handler does not own.
  for (engine::Selectable* control : root->getComponentsInChildren<engine::Selectable>(true)) {
    RemoveEventHandler(&control->sceneObject());
  }
}

void UGUIMsgHandler::RemoveEventHandler(engine::SceneObject* control) {
  UGUIEventListener* listener = control ? control->getComponent<UGUIEventListener>() : nullptr;
  // Once another owner has taken the control over, a late detach from this handler must not touch
  // the listener.
  if (!listener || listener->uiHandler != this) return;
  ReleaseListenerCallbacks(*listener, this);
  listener->uiHandler = nullptr;
}

}  // namespace PelkFramework
