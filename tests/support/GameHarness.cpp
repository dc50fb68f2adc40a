#include "support/GameHarness.h"

#include <stdexcept>

#include "app/GameBoot.h"

namespace testsupport {

namespace fs = std::filesystem;

engine::testing::HarnessOptions GameHarnessOptions::DefaultEngineOptions() {
  engine::testing::HarnessOptions options;
  options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
  options.loadBootScene = true;
  return options;
}

GameHarness::GameHarness(GameHarnessOptions options)
    : harness_(std::make_unique<engine::testing::EngineHarness>(options.engine)) {
  // After the engine: its start resets the platform object to the desktop one.
  if (options.platform) device::setGamePlayer(options.platform);
  if (!options.save.empty()) fs::copy_file(options.save, savePath(), fs::copy_options::overwrite_existing);
  GameBoot::Run(engine());
}

PlayerMgr& GameHarness::players() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players) throw std::logic_error("the start-up made no player manager");
  return *players;
}

fs::path GameHarness::savePath() const {
  return fs::path(harness_->dataPath()) / PlayerMgr::kFileName;
}

void GameHarness::quit() {
  engine().teardown();
}

}  // namespace testsupport
