/*
 * Adds the seconds handed to advance() to a start time fixed at construction, so the wall clock
 * and the real-time counter move together, while zone offsets still come from the system clock.
 * SavedLeaveTime reads a lower bound for that start out of the save folder, without needing a
 * player manager.
 */
#include "app/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/player/PlayerJson.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"

FrameClockSource::FrameClockSource(std::optional<engine::UtcTime> notBefore)
    : _start(std::max(_system.utcNow(), notBefore.value_or(engine::UtcTime::min()))) {}

std::optional<engine::UtcTime> SavedLeaveTime(const std::filesystem::path& dataFolder) {
  // A peek before the start: what the save's reader says about a bad file is the start's to say.
  const bool logOn = engine::Log::enabled();
  engine::Log::setEnabled(false);
  std::optional<engine::UtcTime> found;
  const std::filesystem::path save = dataFolder / PlayerMgr::kFileName;
  // The save is tried before its backup, and the first file that yields a player ends the search.
  // A bad status, an absent key or a value that is no object moves on to the next file.
  for (const std::filesystem::path& file : {save, std::filesystem::path(save.string() + ".bak")}) {
    engine::SaveFile store(file, PlayerMgr::SaveSettings());
    if (store.status() != engine::SaveStatus::Ok) continue;
    const auto json = store.load(PlayerMgr::kKey);
    if (!json || !json->is_object()) continue;
    std::vector<std::string> problems;
    if (const auto player = PlayerJson::Read(*json, problems)) {
      found = player->leaveTime;
      break;
    }
  }
  engine::Log::setEnabled(logOn);
  return found;
}

engine::UtcTime FrameClockSource::utcNow() const {
  // Floored to whole milliseconds: 2.0007 s elapsed gives the start plus 2000 ms.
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
