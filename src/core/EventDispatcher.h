#pragma once
// The process-wide event bus: synchronous, in subscription order, on the main thread.
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/EnumEventType.h"
#include "core/Listener.h"
#include "core/Singleton.h"

// The error a failing listener turns into; the listener's own error is nested inside it.
class EventDispatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The listener lists by key. A key has an entry only while its list holds a listener.
class EventRouter {
 public:
  using List = std::vector<Listener>;

  // Null when the key has no entry.
  const List* find(EnumEventType type) const;
  bool contains(EnumEventType type) const { return find(type) != nullptr; }
  int keyCount() const;

 private:
  friend class EventDispatcher;
  static bool inRange(EnumEventType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kEnumEventTypeCount;
  }
  // Lists are shared with the dispatches walking them and copied before a change while shared.
  std::array<std::shared_ptr<List>, kEnumEventTypeCount> lists_;
};

class EventDispatcher : public Foundation::Singleton<EventDispatcher> {
 public:
  // Appends; a listener added twice is held twice. Returns the listener, the token for removal.
  Listener AddListener(EnumEventType eventType, Listener listener);
  // Takes out the last equal listener.
  void RemoveListener(EnumEventType eventType, const Listener& listener);
  // Walks a snapshot of the key's list. A failing listener stops the dispatch with EventDispatchError
  // ("TriggerEvent error") carrying the listener's error nested inside.
  void TriggerEvent(BaseEventArgs& args);
  void Clear();
  const EventRouter& Router() const { return _router; }

 private:
  void DropDeadReceivers(EnumEventType eventType);
  [[noreturn]] void Fail(EnumEventType eventType, const char* message);

  EventRouter _router;
};
