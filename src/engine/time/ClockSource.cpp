/*
 * Provides two time sources: one asks the operating system, the other keeps its own time and moves
 * when told to. In the second, wall time is a base plus elapsed seconds under a mutex, while the
 * real-time counter is a separate atomic. Setting or jumping the wall clock therefore leaves the
 * counter alone.
 */
#include "engine/time/ClockSource.h"

#include <time.h>

#include <cmath>

namespace engine {

using std::chrono::milliseconds;
using std::chrono::minutes;

UtcTime SystemClockSource::utcNow() const {
  return std::chrono::floor<milliseconds>(std::chrono::system_clock::now());
}

minutes SystemClockSource::localOffset(UtcTime utc) const {
  time_t seconds =
      static_cast<time_t>(std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count());
  tm local{};
  // A failed conversion is treated as UTC.
  if (!localtime_r(&seconds, &local)) return minutes(0);
  return minutes(local.tm_gmtoff / 60);
}

minutes SystemClockSource::standardOffset() const {
  // January and July: the smaller offset is standard time in either hemisphere.
  time_t now = time(nullptr);
  tm today{};
  localtime_r(&now, &today);
  tm probe{};
  probe.tm_year = today.tm_year;
  probe.tm_mday = 1;
  // Minus one lets mktime work out whether daylight time applies.
  probe.tm_isdst = -1;
  time_t january = mktime(&probe);
  // mktime rewrites its argument, so the second probe starts afresh.
  probe = tm{};
  probe.tm_year = today.tm_year;
  probe.tm_mon = 6;
  probe.tm_mday = 1;
  probe.tm_isdst = -1;
  time_t july = mktime(&probe);
  tm a{}, b{};
  localtime_r(&january, &a);
  localtime_r(&july, &b);
  // Offsets of 3600 and 7200 seconds give 60 minutes.
  return minutes(std::min(a.tm_gmtoff, b.tm_gmtoff) / 60);
}

double SystemClockSource::realtimeSeconds() const {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

HarnessClockSource::HarnessClockSource(UtcTime start) : base_(start) {}

UtcTime HarnessClockSource::utcNow() const {
  std::scoped_lock lock(mutex_);
  // Flooring the running sum on each read keeps fractions of a millisecond: three steps of 0.0004
  // s give 1 ms, not 0.
  return base_ + milliseconds(static_cast<int64_t>(std::floor(elapsedSinceBase_ * 1000.0)));
}

minutes HarnessClockSource::localOffset(UtcTime) const {
  std::scoped_lock lock(mutex_);
  return local_;
}

minutes HarnessClockSource::standardOffset() const {
  std::scoped_lock lock(mutex_);
  return standard_;
}

double HarnessClockSource::realtimeSeconds() const {
  return realtime_.load();
}

void HarnessClockSource::advance(double unscaledSeconds) {
  {
    std::scoped_lock lock(mutex_);
    elapsedSinceBase_ += unscaledSeconds;
  }
  // Stored after the lock is released, so another thread may briefly see the wall clock moved and
  // the counter not.
  realtime_.store(realtime_.load() + unscaledSeconds);
}

void HarnessClockSource::setUtcNow(UtcTime now) {
  std::scoped_lock lock(mutex_);
  base_ = now;
  // Without this reset, time already elapsed would be added to the new base.
  elapsedSinceBase_ = 0.0;
}

void HarnessClockSource::jump(milliseconds by) {
  std::scoped_lock lock(mutex_);
  base_ += by;
}

void HarnessClockSource::setOffsets(minutes local, minutes standard) {
  std::scoped_lock lock(mutex_);
  local_ = local;
  standard_ = standard;
}

void HarnessClockSource::suspend(double seconds) {
  advance(seconds);
}

}  // namespace engine
