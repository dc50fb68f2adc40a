/*
 * Runs a scenario on GameHarness and moves the game's clock forward across restarts.
 */
#include "support/ScenarioHarnessHost.h"

#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"

namespace testsupport {

ScenarioHarnessHost::ScenarioHarnessHost(ScenarioDevices& devices) {
  GameHarnessOptions options;
  options.engine.utcStart = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(9);
  options.platform = devices.platform;
  options.store = devices.store;
  game = std::make_unique<GameHarness>(options);
}

void ScenarioHarnessHost::Restart(std::chrono::seconds away, const FolderChange& layFolder) {
  // Read while the old engine still exists. A quit at 09:10 with an hour away starts the next run
  // at 10:10.
  const engine::UtcTime now = game->harness().clock().utcNow();
  BeforeQuit();
  game->quit();
  // After the quit, so that layFolder works on the folder as the finished run left it.
  if (layFolder) layFolder(game->dataPath());
  game->options().engine.utcStart = now + away;
  game->restart();
  AfterBoot();
}

}  // namespace testsupport
