#pragma once
// The game as the program starts it, headless: a fresh engine on the shipped assets with the boot scene,
// then the program's own start-up (GameBoot::Run), which registers the components, starts the platform,
// loads the tables and the player and connects every hook. A test may put a double in place of the
// phone's platform object or bring a save to start from; it never skips the wiring.
#include <filesystem>
#include <memory>

#include "data/player/PlayerMgr.h"
#include "device/GamePlayer.h"
#include "engine/testing/EngineHarness.h"

namespace testsupport {

struct GameHarnessOptions {
  engine::testing::HarnessOptions engine = DefaultEngineOptions();
  // The phone's platform object; empty: the desktop one, as in the program.
  std::shared_ptr<device::GamePlayer> platform;
  // A save to start from ("player.esl" of an earlier run); empty: a new player.
  std::filesystem::path save;

  // The shipped assets with the boot scene, as the program runs.
  static engine::testing::HarnessOptions DefaultEngineOptions();
};

class GameHarness {
 public:
  // Boots at once; a table the game cannot do without throws TableLoadError, as in the program.
  explicit GameHarness(GameHarnessOptions options = {});

  engine::testing::EngineHarness& harness() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }
  PlayerMgr& players();
  // "player.esl" in this run's data folder.
  std::filesystem::path savePath() const;

  // Quits as the program does at the end of its frames: the quit teardown saves the player.
  void quit();

 private:
  std::unique_ptr<engine::testing::EngineHarness> harness_;
};

}  // namespace testsupport
