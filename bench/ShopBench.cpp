// The main shop with the shipped goods (goal: opening it, with its three lists, its packs and the
// layout rebuild, under 3 ms; a frame with the shop open allocates nothing).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocationCount.h"
#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"

namespace {

namespace fs = std::filesystem;

struct StartedGame {
  StartedGame() : folder(Folder()), harness(Options(folder)) { harness.step(); }
  ~StartedGame() {
    harness.engine().teardown();
    fs::remove_all(folder);
  }
  static fs::path Folder() {
    std::string pattern = (fs::temp_directory_path() / "quarnfell-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  static engine::testing::HarnessOptions Options(const fs::path& data) {
    engine::testing::HarnessOptions options;
    options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
    options.loadBootScene = true;
    options.dataPath = data.string();
    return options;
  }
  fs::path folder;
  engine::testing::EngineHarness harness;
};

// Each iteration: the shop opens (the template is cached after the first) and is filled; then it goes.
void OpenShop(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  RegisterGameComponents();
  StartedGame game;
  UIController* ui = UIController::Instance();
  if (!ui || !ui->CurrentPage()) state.SkipWithError("no page to open the shop on");
  for (auto _ : state) {
    UIShopPopup* shop = ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup);
    benchmark::DoNotOptimize(shop);
    state.PauseTiming();
    if (!shop) state.SkipWithError("the shop did not open");
    ui->CloseWindowByType<UIShopPopup>();
    game.harness.steps(2);
    state.ResumeTiming();
  }
}
BENCHMARK(OpenShop)->Unit(benchmark::kMillisecond);

void FrameWithTheShopOpen(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  RegisterGameComponents();
  StartedGame game;
  UIController* ui = UIController::Instance();
  if (!ui || !ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup))
    state.SkipWithError("the shop did not open");
  game.harness.runFor(1.f);  // the open animations over, the lists settled
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) game.harness.step();
  state.counters["allocations/frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameWithTheShopOpen)->Unit(benchmark::kMillisecond);

}  // namespace
