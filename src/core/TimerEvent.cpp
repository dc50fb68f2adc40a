/*
 * Resolves a weak timer handle to its record: dereferencing and owner binding both go through
 * get(), which compares generations so that a reused record does not answer to an old handle.
 */
#include "core/TimerEvent.h"

#include "engine/core/NullHandleError.h"

namespace Foundation {

TimerRecord* TimerEvent::get() const {
  std::shared_ptr<TimerRecord> record = record_.lock();
  if (!record || !record->registered || record->generation != generation_) return nullptr;
  return record.get();  // the service keeps the record alive while it is registered
}

TimerRecord* TimerEvent::operator->() const {
  TimerRecord* record = get();
  if (!record) throw engine::NullHandleError("the registration of this timer has ended");
  return record;
}

bool TimerEvent::operator==(const TimerEvent& other) const {
  // owner_before compares control blocks, so handles to one registration stay equal after it has
  // ended.
  return !record_.owner_before(other.record_) && !other.record_.owner_before(record_) &&
         generation_ == other.generation_;
}

TimerEvent TimerEvent::AddTo(engine::Object* owner) const {
  if (TimerRecord* record = get()) {
    record->m_hasAutoDestroyOwner = true;
    record->m_autoDestroyOwner = engine::Handle<engine::Object>(owner);
  }
  return *this;
}

}  // namespace Foundation
