#pragma once
// Plain callbacks for the pointer, selection and drag notifications of one object: one handler per kind,
// set by the screen that owns the object. A handler bound to a receiver is skipped once the receiver is
// destroyed.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

enum class EnumTouchEventType : int32_t {
  OnClick = 0,
  OnDoubleClick = 1,
  OnDown = 2,
  OnUp = 3,
  OnEnter = 4,
  OnExit = 5,
  OnSelect = 6,
  OnUpdateSelect = 7,
  OnDeSelect = 8,
  OnDrag = 9,
  OnDragEnd = 10,
  OnDrop = 11,
  OnScroll = 12,
  OnMove = 13,
};

template <>
struct engine::EnumNames<EnumTouchEventType> {
  static constexpr std::pair<EnumTouchEventType, std::string_view> entries[] = {
      {EnumTouchEventType::OnClick, "OnClick"},       {EnumTouchEventType::OnDoubleClick, "OnDoubleClick"},
      {EnumTouchEventType::OnDown, "OnDown"},         {EnumTouchEventType::OnUp, "OnUp"},
      {EnumTouchEventType::OnEnter, "OnEnter"},       {EnumTouchEventType::OnExit, "OnExit"},
      {EnumTouchEventType::OnSelect, "OnSelect"},     {EnumTouchEventType::OnUpdateSelect, "OnUpdateSelect"},
      {EnumTouchEventType::OnDeSelect, "OnDeSelect"}, {EnumTouchEventType::OnDrag, "OnDrag"},
      {EnumTouchEventType::OnDragEnd, "OnDragEnd"},   {EnumTouchEventType::OnDrop, "OnDrop"},
      {EnumTouchEventType::OnScroll, "OnScroll"},     {EnumTouchEventType::OnMove, "OnMove"}};
};

using TouchParams = std::shared_ptr<std::vector<std::any>>;

// The handler: the listener's object, the notification's data, the parameters stored with the handler.
class OnTouchEventHandle {
 public:
  using Fn = std::function<void(engine::SceneObject* _listener, engine::BaseEventData* _args,
                                const TouchParams& _params)>;

  OnTouchEventHandle() = default;
  // Any callable converts, as a method group converts to a delegate.
  template <class F>
  requires(std::is_constructible_v<Fn, F> && !std::is_same_v<std::decay_t<F>, OnTouchEventHandle>)
      OnTouchEventHandle(F fn)  // NOLINT(google-explicit-constructor)
      : fn_(std::move(fn)) {}
  // Bound to a receiver: never called once the receiver is destroyed.
  static OnTouchEventHandle Of(engine::Object* receiver, Fn fn) {
    OnTouchEventHandle h(std::move(fn));
    h.receiver_ = engine::Handle<engine::Object>(receiver);
    h.bound_ = receiver != nullptr;
    return h;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(engine::SceneObject* listener, engine::BaseEventData* args,
                  const TouchParams& params) const;

 private:
  Fn fn_;
  engine::Handle<engine::Object> receiver_;
  bool bound_ = false;
};

class TouchHandle {
 public:
  TouchHandle() = default;
  TouchHandle(OnTouchEventHandle _handle, TouchParams _params) {
    SetHandle(std::move(_handle), std::move(_params));
  }

  void SetHandle(OnTouchEventHandle _handle, TouchParams _params);
  void CallEventHandle(engine::SceneObject* _lsitener, engine::BaseEventData* _args) const;
  // Empties the handler; the parameters stay.
  void DestoryHandle();

  OnTouchEventHandle eventHandle;
  TouchParams handleParams;
};

// Answers the event system's notifications and hands each on by kind. A base of its own, so that the
// listener's handle fields may carry the notification methods' names.
class TouchNotifications : public engine::Behaviour,
                           public engine::PointerClickHandler,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler,
                           public engine::SelectHandler,
                           public engine::UpdateSelectedHandler,
                           public engine::DeselectHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler,
                           public engine::DropHandler,
                           public engine::ScrollHandler,
                           public engine::MoveHandler {
 public:
  void onPointerClick(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnClick, e); }
  void onPointerDown(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnDown, e); }
  void onPointerUp(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnUp, e); }
  void onPointerEnter(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnEnter, e); }
  void onPointerExit(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnExit, e); }
  void onSelect(engine::BaseEventData& e) override { Notify(EnumTouchEventType::OnSelect, e); }
  void onUpdateSelected(engine::BaseEventData& e) override { Notify(EnumTouchEventType::OnUpdateSelect, e); }
  void onDeselect(engine::BaseEventData& e) override { Notify(EnumTouchEventType::OnDeSelect, e); }
  void onDrag(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnDrag, e); }
  void onEndDrag(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnDragEnd, e); }
  void onDrop(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnDrop, e); }
  void onScroll(engine::PointerEventData& e) override { Notify(EnumTouchEventType::OnScroll, e); }
  void onMove(engine::AxisEventData& e) override { Notify(EnumTouchEventType::OnMove, e); }

 protected:
  virtual void Notify(EnumTouchEventType kind, engine::BaseEventData& e) = 0;
};

class EventTriggerListener : public TouchNotifications {
 public:
  EventTriggerListener();

  // The listener on go, added when it has none.
  static EventTriggerListener* Get(engine::SceneObject* go);

  // Kinds outside 0 to 13 are ignored; a kind's earlier handler is replaced.
  void SetEventHandle(EnumTouchEventType _type, OnTouchEventHandle _handle, TouchParams _params = {});
  void RemoveHandle(TouchHandle* _handle);
  void RemoveAllHandle();
  void OnDestory() { RemoveAllHandle(); }

  std::shared_ptr<TouchHandle> onClick, onDoubleClick, onDown, onEnter, onExit, onUp, onSelect,
      onUpdateSelect, onDeSelect, onDrag, onDragEnd, onDrop, onScroll, onMove;

 protected:
  // No notification reaches onDoubleClick.
  void Notify(EnumTouchEventType kind, engine::BaseEventData& e) override;

 private:
  std::shared_ptr<TouchHandle>* Slot(EnumTouchEventType type);
  std::array<std::shared_ptr<TouchHandle>*, 14> Slots();
};

// Callbacks for the end of a drag that started on the object.
class EndDragListener : public engine::Behaviour, public engine::EndDragHandler {
 public:
  using Handler = std::function<void(engine::PointerEventData&)>;

  static EndDragListener* Get(engine::SceneObject* go);
  // An id for RemoveHandle; the same callback added twice runs twice.
  int AddHandle(Handler handler);
  // Takes out the callback added under that id.
  void RemoveHandle(int id);

  void onEndDrag(engine::PointerEventData& e) override;

 private:
  std::vector<std::pair<int, Handler>> _OnDragEnd;
  int nextId_ = 1;
};
