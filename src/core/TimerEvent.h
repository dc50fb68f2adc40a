#pragma once
// One registration of the game's timer service, and the handle callers keep for it.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Foundation {

// Receives the values given at registration.
using TimerCallBack = std::function<void(std::vector<std::any>&)>;

// A timer record. Records are reused once their registration ends.
struct TimerRecord {
  std::string m_key;
  int32_t m_repeatCount = 0;  // 0: once; N > 0: N times; negative: until destroyed
  int32_t m_currentRepeat = 0;
  bool m_isIgnoreTimeScale = false;
  TimerCallBack m_callBack;
  std::vector<std::any> m_objs;
  float m_interval = 0.f;
  float m_currentTimer = 0.f;
  bool m_isDone = false;
  bool m_hasAutoDestroyOwner = false;
  engine::Handle<engine::Object> m_autoDestroyOwner;

  uint64_t identity = 0;    // unique per record: the default key
  uint32_t generation = 0;  // changes whenever a registration starts or ends
  bool registered = false;
};

// Refers to one registration only: once it has ended the handle reads null, even after the record
// has been handed to a later registration.
class TimerEvent {
 public:
  TimerEvent() = default;

  TimerRecord* get() const;
  // Throws NullHandleError once the registration has ended.
  TimerRecord* operator->() const;
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const TimerEvent& other) const;

  // Ends the timer silently at its next tick once owner has been destroyed. Returns this handle.
  TimerEvent AddTo(engine::Object* owner) const;

  std::string ToString() const { return "Foundation.TimerEvent"; }

 private:
  friend class Timer;
  explicit TimerEvent(const std::shared_ptr<TimerRecord>& record)
      : record_(record), generation_(record->generation) {}

  std::weak_ptr<TimerRecord> record_;
  uint32_t generation_ = 0;
};

}  // namespace Foundation
