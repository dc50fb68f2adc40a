/*
 * Keeps one listener list per event key and calls the listeners of a key in order. TriggerEvent
 * holds a shared reference to the list while it walks, and writableList copies a list that is
 * shared before it is changed, so listeners may add, remove or clear during a dispatch. Such
 * changes take effect from the next trigger of that key. Listeners whose receiver has died are
 * skipped in the walk and erased after it.
 */
#include "core/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

const EventRouter::List* EventRouter::find(EnumEventType type) const {
  if (!inRange(type)) return nullptr;
  return lists_[static_cast<size_t>(type)].get();
}

int EventRouter::keyCount() const {
  return static_cast<int>(
      std::count_if(lists_.begin(), lists_.end(), [](const auto& l) { return l != nullptr; }));
}

namespace {

// The list of a key ready for a change: unshared, created when missing.
EventRouter::List& writableList(std::shared_ptr<EventRouter::List>& slot) {
  if (!slot) {
    slot = std::make_shared<EventRouter::List>();
  } else if (slot.use_count() > 1) {
    // A count above one means a dispatch is walking this list; the copy goes into the slot and the
    // walk keeps the old one.
    slot = std::make_shared<EventRouter::List>(*slot);
  }
  return *slot;
}

}  // namespace

Listener EventDispatcher::AddListener(EnumEventType eventType, Listener listener) {
  if (!EventRouter::inRange(eventType)) {
    engine::Log::error("AddListener: no such event type " + engine::enumToString(eventType));
    return listener;
  }
  writableList(_router.lists_[static_cast<size_t>(eventType)]).push_back(listener);
  return listener;
}

void EventDispatcher::RemoveListener(EnumEventType eventType, const Listener& listener) {
  if (!_router.contains(eventType)) return;
  auto& slot = _router.lists_[static_cast<size_t>(eventType)];
  auto last = std::find(slot->rbegin(), slot->rend(), listener);
  if (last == slot->rend()) return;
  // base() points one past the match. Removing A from [A, B, A] matches the last A, base() is 3
  // and the index is 2, leaving [A, B]. An index is kept because writableList may replace the
  // vector and invalidate iterators.
  auto index = std::distance(slot->begin(), last.base()) - 1;
  EventRouter::List& list = writableList(slot);
  list.erase(list.begin() + index);
  // An empty list must not stay behind, since contains and keyCount take a non-null slot as a key
  // with listeners.
  if (list.empty()) slot.reset();
}

void EventDispatcher::TriggerEvent(BaseEventArgs& args) {
  const EnumEventType eventType = args.eventType;
  if (!_router.contains(eventType)) return;
  // A plain reference-count copy: listeners may change the table, never this walk.
  std::shared_ptr<const EventRouter::List> snapshot = _router.lists_[static_cast<size_t>(eventType)];
  bool sawDead = false;
  for (const Listener& listener : *snapshot) {
    if (listener.receiverDead()) {
      sawDead = true;
      continue;
    }
    try {
      listener.invoke(args);
    } catch (const std::exception& e) {
      // Fail does not return, so the clean-up after the loop would be skipped; it is done here
      // first.
      if (sawDead) DropDeadReceivers(eventType);
      Fail(eventType, e.what());
    } catch (...) {
      if (sawDead) DropDeadReceivers(eventType);
      Fail(eventType, "unknown error");
    }
  }
  if (sawDead) DropDeadReceivers(eventType);
}

void EventDispatcher::Fail(EnumEventType eventType, const char* message) {
  const std::string name = engine::enumToString(eventType);
  engine::Log::info("TriggerEvent " + name + " error: " + message, "console");
  engine::Log::error("TriggerEvent " + name + " error: " + message);
  // Must run inside the catch block that called Fail, because throw_with_nested picks up the
  // exception being handled.
  std::throw_with_nested(EventDispatchError("TriggerEvent error"));
}

void EventDispatcher::DropDeadReceivers(EnumEventType eventType) {
  auto& slot = _router.lists_[static_cast<size_t>(eventType)];
  // A listener may have cleared the table or removed the last entry during the walk. The next
  // check avoids copying a shared list when no dead receiver is left.
  if (!slot) return;
  if (std::none_of(slot->begin(), slot->end(), [](const Listener& l) { return l.receiverDead(); })) return;
  EventRouter::List& list = writableList(slot);
  auto dropped = std::erase_if(list, [](const Listener& l) { return l.receiverDead(); });
#ifndef NDEBUG
  engine::Log::warning(fmt::format("TriggerEvent {}: dropped {} listener(s) of destroyed receivers",
                                   engine::enumToString(eventType), dropped));
#else
  (void)dropped;
#endif
  if (list.empty()) slot.reset();
}

void EventDispatcher::Clear() {
  // A dispatch in progress still owns its snapshot and goes on calling the listeners in it.
  for (auto& slot : _router.lists_) slot.reset();
}
