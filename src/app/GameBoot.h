#pragma once
// The game's data and services without the boot scene's launcher, for fixtures and benchmarks that build
// the battle on an asset set of their own and start its levels themselves: the component types, then the
// launcher's own steps 1 to 12 (GameLauncher::StartWithoutScreens). The program and GameHarness start
// through the launcher object of "Scenes/Boot".
#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "engine/app/Engine.h"

namespace GameBoot {

// A failing step throws its error (a broken table before the save is read, so the record is untouched).
inline void Run(engine::Engine&) {
  RegisterGameComponents();
  GameLauncher::StartWithoutScreens();
}

}  // namespace GameBoot
