// The start-up as a player waits for it (goal: the 17 steps and the first frame under 100 ms): the
// engine alone, the boot scene, and the whole first frame on the shipped data for a new player and for a
// late-game save.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

engine::testing::HarnessOptions Options(bool bootScene) {
  engine::testing::HarnessOptions options;
  options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
  options.loadBootScene = bootScene;
  return options;
}

fs::path TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "quarnfell-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// A save hundreds of levels in, past the guide, with every cannon and a long purchase history.
fs::path LateGameSave(const fs::path& folder) {
  engine::testing::HarnessOptions options = Options(true);
  options.dataPath = folder.string();
  engine::testing::EngineHarness harness(options);
  harness.step();
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return {};
  Player& p = players->player();
  p.pveLv = 742;
  p.hadGuideIds.push_back(std::make_shared<GuidePlayer>(GuidePlayer{GuideType::UnlockBattery_103, true}));
  for (int t = 1; t <= 9; ++t) p.ballDecks.set(static_cast<BallType>(t), 40);
  for (int i = 0; i < 50; ++i) p.grantedOrderIds.push_back("GPA." + std::to_string(i));
  harness.engine().teardown();
  return folder / PlayerMgr::kFileName;
}

void EngineConstruction(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  for (auto _ : state) {
    engine::testing::EngineHarness harness(Options(false));
    benchmark::DoNotOptimize(&harness);
  }
}
BENCHMARK(EngineConstruction)->Unit(benchmark::kMillisecond);

void BootScene(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  RegisterGameComponents();
  for (auto _ : state) {
    engine::testing::EngineHarness harness(Options(true));
    benchmark::DoNotOptimize(&harness);
  }
}
BENCHMARK(BootScene)->Unit(benchmark::kMillisecond);

// Each iteration: a fresh engine with the boot scene, then its first frame, in which the launcher runs.
void StartUp(benchmark::State& state, bool lateGame) {
  engine::Log::setConsoleOutput(false);
  RegisterGameComponents();
  const fs::path saves = TempFolder();
  const fs::path save = lateGame ? LateGameSave(saves / "late") : fs::path();
  if (lateGame && save.empty()) state.SkipWithError("no late-game save");
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = TempFolder();
    if (!save.empty()) fs::copy_file(save, folder / PlayerMgr::kFileName);
    engine::testing::HarnessOptions options = Options(true);
    options.dataPath = folder.string();
    state.ResumeTiming();
    {
      engine::testing::EngineHarness harness(options);
      harness.step();
      if (GameLauncher::CompletedSteps() != GameLauncher::kStepCount) state.SkipWithError("start-up failed");
      state.PauseTiming();
    }
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  fs::remove_all(saves);
}
BENCHMARK_CAPTURE(StartUp, new_player, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, late_game_save, true)->Unit(benchmark::kMillisecond);

}  // namespace
