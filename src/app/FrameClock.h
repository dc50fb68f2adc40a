#pragma once
// The clocks of a run that plays itself faster than real time: the system's date and zone at the start,
// then only the frames move the wall clock and the real-time counter (and with it the network clock), so
// a seeded run gives the same lines however fast the machine runs it.
//
// Such a run's clock runs ahead of the wall clock, so it starts at the later of the wall clock and the
// save's last time: runs on one folder then add up like one run, and no run finds the save's cooldowns and
// online time lying in its future.
#include <atomic>
#include <filesystem>
#include <optional>

#include "engine/time/ClockSource.h"

class FrameClockSource final : public engine::ClockSource {
 public:
  explicit FrameClockSource(std::optional<engine::UtcTime> notBefore = std::nullopt);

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

// When the player saved in `dataFolder` last left the game (its save, else the backup); nothing for a folder
// without a readable save.
std::optional<engine::UtcTime> SavedLeaveTime(const std::filesystem::path& dataFolder);
