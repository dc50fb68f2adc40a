#pragma once
// Where wall-clock time and the device's real-time counter come from.
#include <atomic>
#include <chrono>
#include <mutex>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual UtcTime utcNow() const = 0;
  virtual std::chrono::minutes localOffset(UtcTime utc) const = 0;
  virtual std::chrono::minutes standardOffset() const = 0;
  // Seconds on a monotonic counter that keeps running through sleep; any thread.
  virtual double realtimeSeconds() const = 0;
  // Called at each frame begin with the frame's unscaled delta.
  virtual void advance(double /*unscaledSeconds*/) {}
};

// The desktop: system clock, local zone from the C library, CLOCK_BOOTTIME.
class SystemClockSource final : public ClockSource {
 public:
  UtcTime utcNow() const override;
  std::chrono::minutes localOffset(UtcTime utc) const override;
  std::chrono::minutes standardOffset() const override;
  double realtimeSeconds() const override;
};

// Tests: advances with the frames, and can be set, jumped or suspended.
class HarnessClockSource final : public ClockSource {
 public:
  explicit HarnessClockSource(UtcTime start);
  UtcTime utcNow() const override;
  std::chrono::minutes localOffset(UtcTime utc) const override;
  std::chrono::minutes standardOffset() const override;
  double realtimeSeconds() const override;
  void advance(double unscaledSeconds) override;

  void setUtcNow(UtcTime now);
  void jump(std::chrono::milliseconds by);
  void setOffsets(std::chrono::minutes local, std::chrono::minutes standard);
  // Device sleep: wall clock and real-time counter move, frames do not.
  void suspend(double seconds);

 private:
  mutable std::mutex mutex_;
  UtcTime base_;
  double elapsedSinceBase_ = 0.0;
  std::chrono::minutes local_{0};
  std::chrono::minutes standard_{0};
  std::atomic<double> realtime_{0.0};
};

}  // namespace engine
