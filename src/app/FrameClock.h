#pragma once
// The clocks of a run that plays itself faster than real time: the system's date and zone at the start,
// then only the frames move the wall clock and the real-time counter (and with it the network clock), so
// a seeded run gives the same lines however fast the machine runs it.
#include <atomic>

#include "engine/time/ClockSource.h"

class FrameClockSource final : public engine::ClockSource {
 public:
  FrameClockSource();

  engine::UtcTime utcNow() const override;
  std::chrono::minutes localOffset(engine::UtcTime utc) const override;
  std::chrono::minutes standardOffset() const override;
  double realtimeSeconds() const override;
  void advance(double unscaledSeconds) override;

 private:
  engine::SystemClockSource _system;
  engine::UtcTime _start;
  std::atomic<double> _elapsed{0.0};
};
