/*
 * Answers static time queries from the current engine's clock source, or from the system clock
 * when no engine is current.
 */
#include "engine/time/Clock.h"

#include "engine/app/Engine.h"

namespace engine {

namespace {
const ClockSource& source() {
  static const SystemClockSource fallback;
  Engine* e = Engine::current();
  if (e) return e->clock();
  return fallback;
}
}  // namespace

UtcTime Clock::utcNow() {
  return source().utcNow();
}

LocalTime Clock::localNow() {
  UtcTime utc = utcNow();
  // The offset is taken for the instant just read, so a daylight-saving change is respected.
  return LocalTime(utc.time_since_epoch() + source().localOffset(utc));
}

std::chrono::minutes Clock::localOffset(UtcTime utc) {
  return source().localOffset(utc);
}
std::chrono::minutes Clock::standardOffset() {
  return source().standardOffset();
}

}  // namespace engine
