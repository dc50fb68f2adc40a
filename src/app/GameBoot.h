#pragma once
// The start-up of the game, in the launcher's order as far as its services exist: the game's component
// types, the platform, audio, configuration tables, attribution table, the player manager's and the ad
// gate's hooks, the player record with its cannon and power data, and the saved effect setting. The
// record is saved again when the engine quits. A hook left unconnected is logged by name at the end.
// The program (src/app/main.cpp) and the test harness (tests/support/GameHarness) both start this way.
#include "engine/app/Engine.h"

namespace GameBoot {

// A table the game cannot do without throws TableLoadError before the save is read, so a broken data
// set never touches the player's record.
void Run(engine::Engine& engine);

}  // namespace GameBoot
