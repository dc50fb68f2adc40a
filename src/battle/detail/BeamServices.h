#pragma once
// What the beam shots (laser and light) reach for on every step: the event bus, the timer service, and
// ending one of their timers.
#include "battle/detail/Lookups.h"
#include "core/Timer.h"

namespace battle::detail {

inline Foundation::Timer& Timers() {
  return *Foundation::Timer::Instance();
}

// Ends the timer silently, when it still runs, and forgets it.
inline void Destroy(Foundation::TimerEvent& timer) {
  if (timer) Timers().DestroyTimer(timer, false);
  timer = {};
}

}  // namespace battle::detail
