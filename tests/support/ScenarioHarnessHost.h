#pragma once
// The scenario's host on the test harness: the game booted with the scenario's phone doubles on a Monday
// morning, quit and booted again on the same data folder for a restart. A host that adds a window
// closes it before each quit and opens it on the new run.
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/ScenarioHost.h"
#include "support/GameHarness.h"

namespace testsupport {

class ScenarioHarnessHost : public ScenarioHost {
 public:
  explicit ScenarioHarnessHost(ScenarioDevices& devices);

  engine::Engine& Engine() override { return game->engine(); }
  std::filesystem::path DataFolder() const override { return game->dataPath(); }
  void Restart(std::chrono::seconds away, const FolderChange& layFolder) override;

  std::unique_ptr<GameHarness> game;

 protected:
  virtual void BeforeQuit() {}
  virtual void AfterBoot() {}
};

}  // namespace testsupport
