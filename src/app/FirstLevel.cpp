/*
 * Keeps the last level asked for in one static, made on first use, which the engine's static reset
 * empties again.
 */
#include "app/FirstLevel.h"

#include "engine/core/StaticReset.h"

namespace {

std::optional<int>& Started() {
  static std::optional<int> level;
  static const bool registered = (engine::StaticReset::add(&level, [] { level.reset(); }), true);
  (void)registered;
  return level;
}

}  // namespace

void StartFirstLevel(int pveLv) {
  Started() = pveLv;
}

std::optional<int> FirstLevelStarted() {
  return Started();
}
