/*
 * Boots the whole game in a test process and can shut it down and boot it again. boot() registers
 * the components, builds an engine on the data folder, installs the test's doubles and runs one
 * frame, in which the launcher starts the game. options_ and data_ outlive each engine, which is
 * how a restart finds the same folder and doubles.
 */
#include "support/GameHarness.h"

#include <stdexcept>

#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace testsupport {

namespace fs = std::filesystem;

engine::testing::HarnessOptions GameHarnessOptions::DefaultEngineOptions() {
  engine::testing::HarnessOptions options;
  options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
  options.loadBootScene = true;
  return options;
}

GameHarness::GameHarness(GameHarnessOptions options) : options_(std::move(options)) {
  // The save must be in place before boot(), whose first frame already loads the player.
  if (!options_.save.empty()) fs::copy_file(options_.save, savePath(), fs::copy_options::overwrite_existing);
  boot();
}

GameHarness::~GameHarness() = default;

void GameHarness::boot() {
  // The boot scene's launcher object names the launcher's type.
  RegisterGameComponents();
  // A copy, so that the resolved folder is not written back into options_.
  engine::testing::HarnessOptions engineOptions = options_.engine;
  engineOptions.dataPath = dataPath().string();
  harness_ = std::make_unique<engine::testing::EngineHarness>(engineOptions);
  // After the engine, whose start installs the desktop services; before the first frame, which starts
  // the game.
  if (options_.platform) device::setGamePlayer(options_.platform);
  if (options_.store) device::setStoreClient(options_.store);
  if (options_.notifications) device::setNotificationService(options_.notifications);
  harness_->step();
  // The launcher keeps a start-up error instead of letting it out of the frame, so it is rethrown
  // here.
  if (const auto& failure = GameLauncher::Failure()) std::rethrow_exception(failure->error);
}

PlayerMgr& GameHarness::players() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) throw std::logic_error("the start-up made no player manager");
  return *players;
}

fs::path GameHarness::dataPath() const {
  return options_.engine.dataPath.empty() ? data_.path() : fs::path(options_.engine.dataPath);
}

fs::path GameHarness::savePath() const {
  return dataPath() / PlayerMgr::kFileName;
}

bool GameHarness::untilTheFirstHint(float maxSeconds) {
  return harness_->runUntil(
      [] {
        // The controller, page or window may not exist yet in early frames; each null counts as
        // not yet.
        UIController* ui = UIController::Instance();
        UIPage* page = ui ? ui->CurrentPage() : nullptr;
        UIWindow* window = page ? page->CurrentWindow() : nullptr;
        return window && window->sceneObject().name() == "UIFXClickMapModel_Bg";
      },
      maxSeconds);
}

void GameHarness::quit() {
  engine().teardown();
}

void GameHarness::restart(std::optional<fs::path> startFrom) {
  quit();
  // The old engine is destroyed before the copy and the new boot. Since quit() has already saved
  // the player, the file given as startFrom replaces that save.
  harness_.reset();
  if (startFrom) fs::copy_file(*startFrom, savePath(), fs::copy_options::overwrite_existing);
  boot();
}

}  // namespace testsupport
