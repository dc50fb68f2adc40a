#pragma once
// The start-up of today's headless run, in the launcher's order as far as its services exist: the game's
// component types, the platform, audio, configuration tables, attribution table, the player record with its
// cannon and power data, and the saved effect setting. The record is saved again when the engine quits.
#include "engine/app/Engine.h"

namespace GameBoot {

// A table the game cannot do without throws TableLoadError before the save is read, so a broken data
// set never touches the player's record.
void Run(engine::Engine& engine);

}  // namespace GameBoot
