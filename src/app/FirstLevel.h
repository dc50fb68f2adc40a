#pragma once
// The first level of the run, started under the first screen. Until the battle is wired into the
// start-up this only records the level it was asked for.
#include <optional>

void StartFirstLevel(int pveLv);
// The level the start-up asked for in this run; empty before.
std::optional<int> FirstLevelStarted();
