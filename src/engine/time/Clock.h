#pragma once
// Wall-clock time as the running engine's clock source tells it.
#include <chrono>

#include "engine/time/ClockSource.h"

namespace engine {

class Clock {
 public:
  static UtcTime utcNow();
  static LocalTime localNow();
  static std::chrono::minutes localOffset(UtcTime utc);
  static std::chrono::minutes standardOffset();
};

}  // namespace engine
