// The scenario's route on the test harness: a new player from an empty data folder through the guide,
// levels, the shop, the side windows, restarts (later, after a kill during a save, the next day) and the
// loss of the network, every step checked in the saved record. The pictures go to build/scenario/.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Scenario.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

class HarnessHost final : public ScenarioHost {
 public:
  explicit HarnessHost(ScenarioDevices& devices) {
    testsupport::GameHarnessOptions options;
    options.engine.utcStart = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(9);
    options.platform = devices.platform;
    options.store = devices.store;
    game = std::make_unique<testsupport::GameHarness>(options);
  }

  engine::Engine& Engine() override { return game->engine(); }
  fs::path DataFolder() const override { return game->dataPath(); }
  void Restart(std::chrono::seconds away, const FolderChange& layFolder) override {
    const engine::UtcTime now = game->harness().clock().utcNow();
    game->quit();
    if (layFolder) layFolder(game->dataPath());
    game->options().engine.utcStart = now + away;
    game->restart();
  }

  std::unique_ptr<testsupport::GameHarness> game;
};

TEST(ScenarioTest, ANewPlayerPlaysTheWholeGameByTapsAndRestarts) {
  ScenarioDevices devices = ScenarioDevices::Make();
  HarnessHost host(devices);
  const fs::path pictures = fs::path(QUARNFELL_BINARY_DIR) / ".." / "scenario";
  std::string log;
  const auto results =
      Scenario::Run(host, devices, {pictures, [&](const std::string& line) { log += line; }});
  std::cout << log;
  ASSERT_EQ(results.size(), Scenario::Steps().size());
  for (const auto& result : results) {
    SCOPED_TRACE(result.name);
    for (const auto& failure : result.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(fs::exists(result.screenshot)) << "no picture of " << result.name;
  }
}

}  // namespace
