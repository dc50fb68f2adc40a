#include "app/FrameClock.h"

#include <cmath>

FrameClockSource::FrameClockSource() : _start(_system.utcNow()) {}

engine::UtcTime FrameClockSource::utcNow() const {
  return _start + std::chrono::milliseconds(static_cast<int64_t>(std::floor(_elapsed.load() * 1000.0)));
}

std::chrono::minutes FrameClockSource::localOffset(engine::UtcTime utc) const {
  return _system.localOffset(utc);
}

std::chrono::minutes FrameClockSource::standardOffset() const {
  return _system.standardOffset();
}

double FrameClockSource::realtimeSeconds() const {
  return _elapsed.load();
}

// Only the main thread advances it; other threads read.
void FrameClockSource::advance(double unscaledSeconds) {
  _elapsed.store(_elapsed.load() + unscaledSeconds);
}
