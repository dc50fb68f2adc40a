#pragma once
// The game as the program starts it, headless: a fresh engine on the shipped assets with the boot scene,
// whose launcher runs the program's own start-up in the first frame: the components, the platform, the
// tables, the player, the services and the first screen. A test may put doubles in place of the phone's
// platform object, store and notifications or bring a save to start from; it never skips the wiring.
// restart() starts the game again on the same data folder with the same doubles, as a relaunch would.
#include <filesystem>
#include <memory>
#include <optional>

#include "data/player/PlayerMgr.h"
#include "device/GamePlayer.h"
#include "device/NotificationService.h"
#include "device/StoreClient.h"
#include "engine/testing/EngineHarness.h"
#include "support/RunProgram.h"

namespace testsupport {

struct GameHarnessOptions {
  engine::testing::HarnessOptions engine = DefaultEngineOptions();
  // The phone's services; empty: the desktop ones, as in the program.
  std::shared_ptr<device::GamePlayer> platform;
  std::shared_ptr<device::StoreClient> store;
  std::shared_ptr<device::NotificationService> notifications;
  // A save to start from ("player.esl" of an earlier run); empty: a new player.
  std::filesystem::path save;

  // The shipped assets with the boot scene, as the program runs.
  static engine::testing::HarnessOptions DefaultEngineOptions();
};

class GameHarness {
 public:
  // Boots at once (one frame). A start-up step that fails rethrows its error here, as the program would
  // stop with it; the launcher's Failure() names the step.
  explicit GameHarness(GameHarnessOptions options = {});
  ~GameHarness();

  engine::testing::EngineHarness& harness() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }
  PlayerMgr& players();
  // "player.esl" in this run's data folder.
  std::filesystem::path savePath() const;
  // The run's data folder: the engine options' folder when they name one, else a fresh one kept across
  // restarts and removed with the harness.
  std::filesystem::path dataPath() const;
  // What the next restart starts with (its clock, its doubles).
  GameHarnessOptions& options() { return options_; }

  // Plays until a new player's first page has shown its first hint, which it opens once the battle has
  // drawn the map and which closes the window or popup on top then; a test that opens windows over that
  // page lets the hint come first. False when none came within the time.
  bool untilTheFirstHint(float maxSeconds = 3.f);

  // Quits as the program does at the end of its frames: the quit teardown saves the player.
  void quit();
  // Quits, then starts again on the same folder and doubles. With a save given, the new run starts from
  // that file instead of what the quit left: the state a kill at that moment would have left.
  void restart(std::optional<std::filesystem::path> startFrom = std::nullopt);

 private:
  void boot();

  GameHarnessOptions options_;
  TempDir data_;
  std::unique_ptr<engine::testing::EngineHarness> harness_;
};

}  // namespace testsupport
