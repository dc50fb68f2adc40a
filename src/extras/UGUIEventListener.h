#pragma once
// Turns the pointer, selection and navigation events of one control into callbacks that carry the
// control's object name; the event-name callback runs before the typed one. Events are dropped while the
// control is missing, not interactable or disabled, unless the check is off.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "extras/UIMulticast.h"

namespace PelkFramework {

class IUGUIEventHandler {
 public:
  virtual ~IUGUIEventHandler() = default;
  virtual void AttachListener(engine::SceneObject* root) = 0;
  virtual void UnAttachListener(engine::SceneObject* root) = 0;
  virtual void RemoveEventHandler(engine::SceneObject* control) = 0;
};

struct UGUICallbacks {
  UIEventHandler onClick, onDown, onUp;
  UIDragEventHandlerDetail onDownDetail, onUpDetail, onDrag;
  UIEventHandler onExit, onDrop, onSelect, onDeSelect, onMove;
  UIDragEventHandlerDetail onBeginDrag, onEndDrag;
  UIEventHandler onEnter, onSubmit, onScroll, onCancel, onUpdateSelected, onInitializePotentialDrag;
  EventNameHandler onEvent;
};

class UGUIEventListener : public engine::Behaviour,
                          public engine::PointerClickHandler,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler,
                          public engine::PointerExitHandler,
                          public engine::PointerEnterHandler,
                          public engine::SelectHandler,
                          public engine::DeselectHandler,
                          public engine::MoveHandler,
                          public engine::SubmitHandler,
                          public engine::CancelHandler {
 public:
  engine::Selectable* CurSelectable() const { return mCurSelectableComponent.get(); }
  void SetSelectable(engine::Selectable* control) {
    mCurSelectableComponent = engine::Handle<engine::Selectable>(control);
  }
  bool CheckNeedHideEvent() const;

  void onPointerClick(engine::PointerEventData& e) override;
  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
  void onPointerExit(engine::PointerEventData& e) override;
  void onPointerEnter(engine::PointerEventData& e) override;
  void onSelect(engine::BaseEventData& e) override;
  void onDeselect(engine::BaseEventData& e) override;
  void onMove(engine::AxisEventData& e) override;
  void onSubmit(engine::BaseEventData& e) override;
  void onCancel(engine::BaseEventData& e) override;
  void ClearCallbacks();

  engine::Handle<engine::Selectable> mCurSelectableComponent;
  bool isNeedCheckHideEvent = true;
  IUGUIEventHandler* uiHandler = nullptr;

  // The twenty callbacks, apart from the engine's handler methods of the same names.
  UGUICallbacks callbacks;

 protected:
  void onApplicationQuit() override { ClearCallbacks(); }
  // Event name, then the typed callback with this object's name.
  void Raise(const char* eventName, const UIEventHandler& typed);
  void RaiseDetail(const char* eventName, const UIDragEventHandlerDetail& typed,
                   const engine::PointerEventData& e);
};

// Also hears drags, drops, scrolls and the selected-state ticks.
class UGUIDragEventListenner : public UGUIEventListener,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler,
                               public engine::DropHandler,
                               public engine::ScrollHandler,
                               public engine::UpdateSelectedHandler,
                               public engine::InitializePotentialDragHandler {
 public:
  void onBeginDrag(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;
  void onEndDrag(engine::PointerEventData& e) override;
  void onDrop(engine::PointerEventData& e) override;
  void onScroll(engine::PointerEventData& e) override;
  void onUpdateSelected(engine::BaseEventData& e) override;
  void onInitializePotentialDrag(engine::PointerEventData& e) override;
};

// The listener rule shared by the framework's listener owners: the control's listener, taken over from
// another owner (whose callbacks come off first) or added in the kind the control needs (the drag variant
// for scrollbars, text inputs, sliders and buttons outside any scroll view), now naming `owner` and this
// control. Null when `owner` owned it already: its callbacks are there, so none are added again.
UGUIEventListener* TakeListenerFor(engine::Selectable* control, IUGUIEventHandler* owner);

// Owner-token slots, one per callback field, so an owner takes out exactly what it added.
namespace listener_slot {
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
}  // namespace listener_slot

// Takes `receiver`'s callbacks off the listener and off the control's OtherEventListenner, slot by slot.
void ReleaseListenerCallbacks(UGUIEventListener& listener, const void* receiver);

}  // namespace PelkFramework
