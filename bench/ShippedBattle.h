#pragma once
// The shipped game booted as the program boots it, on the shipped assets and tables, with the battle
// started at the given level (-1: the player's own) and run until its fight begins.
#include <filesystem>
#include <memory>

#include "app/BattleBoot.h"
#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/flow/GameCtrl.h"
#include "data/tables/TableSource.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace bench {

struct ShippedBattle {
  std::unique_ptr<engine::testing::EngineHarness> harness;

  explicit ShippedBattle(int level = -1) {
    namespace fs = std::filesystem;
    engine::Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
    options.loadBootScene = true;
    RegisterGameComponents();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    TableSource::Set(TableSource::Folder(fs::path(QUARNFELL_SOURCE_DIR) / "assets"));
    GameBoot::Run(harness->engine());
    BattleBoot::Start(level);
    harness->runUntil([] { return GameCtrl::Instance()->GetGameState() == GameState::start; }, 5.f);
  }
  ~ShippedBattle() { harness.reset(); }
};

}  // namespace bench
