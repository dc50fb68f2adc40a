// The main page over the shipped battle (goals: a money event reaches the page in 3 us and allocates
// nothing when its text is unchanged; a battle frame with the page open in 1 ms; a rendered 1080 x 1920
// frame with the page over the battle in 8 ms).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/testing/EngineHarness.h"
#include "mainpage/page/UIMainPage.h"
#include "ui/UIController.h"

namespace {

namespace fs = std::filesystem;

engine::testing::HarnessOptions Options(const fs::path& folder) {
  engine::testing::HarnessOptions options;
  options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
  options.loadBootScene = true;
  options.dataPath = folder.string();
  return options;
}

fs::path TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "quarnfell-mainpage-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The game restarted on a save past guide step 103, so that the main page is open over the battle.
class PageOverBattle {
 public:
  PageOverBattle() : folder_(TempFolder()) {
    engine::Log::setConsoleOutput(false);
    RegisterGameComponents();
    {
      engine::testing::EngineHarness first(Options(folder_));
      first.step();
      if (PlayerMgr* players = PlayerMgr::Instance(); players && players->GetPlayer()) {
        players->player().hadGuideIds.push_back(
            std::make_shared<GuidePlayer>(GuidePlayer{GuideType::UnlockBattery_103, true}));
      }
      first.engine().teardown();
    }
    harness_ = std::make_unique<engine::testing::EngineHarness>(Options(folder_));
    for (int i = 0; i < 120; ++i) harness_->step();
  }
  ~PageOverBattle() {
    harness_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  engine::testing::EngineHarness& harness() { return *harness_; }
  bool PageOpen() const {
    UIController* ui = UIController::Instance();
    return ui && dynamic_cast<UIMainPage*>(ui->CurrentPage()) != nullptr;
  }

 private:
  fs::path folder_;
  std::unique_ptr<engine::testing::EngineHarness> harness_;
};

void MoneyEventReachesThePage(benchmark::State& state) {
  PageOverBattle game;
  if (!game.PageOpen()) state.SkipWithError("the main page is not open");
  PlayerMoneyArgs money(EnumEventType::Event_Player_Money);
  EventDispatcher& events = *EventDispatcher::Instance();
  events.TriggerEvent(money);  // the pulse runs; later events only refresh the unchanged text
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) events.TriggerEvent(money);
  state.counters["allocations/event"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MoneyEventReachesThePage)->Unit(benchmark::kMicrosecond);

void BattleFrameWithThePageOpen(benchmark::State& state) {
  PageOverBattle game;
  if (!game.PageOpen()) state.SkipWithError("the main page is not open");
  for (auto _ : state) game.harness().step();
}
BENCHMARK(BattleFrameWithThePageOpen)->Unit(benchmark::kMillisecond);

void RenderedFrameWithThePageOverTheBattle(benchmark::State& state) {
  PageOverBattle game;
  if (!game.PageOpen()) state.SkipWithError("the main page is not open");
  // All cores (the worker pool and this thread), the frame reused as the window reuses it.
  engine::render::SoftwareRenderer renderer(0);
  engine::render::Frame frame;
  renderer.render(game.harness().engine().sceneTree(), frame);  // glyphs cached, frame allocated
  for (auto _ : state) {
    renderer.render(game.harness().engine().sceneTree(), frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.counters["items"] = static_cast<double>(renderer.lastItemCount());
}
BENCHMARK(RenderedFrameWithThePageOverTheBattle)->Unit(benchmark::kMillisecond);

// The same frame on one core: the drawing's own cost, apart from how many cores the machine has free.
void RenderedFrameWithThePageOverTheBattleOnOneCore(benchmark::State& state) {
  PageOverBattle game;
  if (!game.PageOpen()) state.SkipWithError("the main page is not open");
  engine::render::SoftwareRenderer renderer(1);
  engine::render::Frame frame;
  renderer.render(game.harness().engine().sceneTree(), frame);
  for (auto _ : state) {
    renderer.render(game.harness().engine().sceneTree(), frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(RenderedFrameWithThePageOverTheBattleOnOneCore)->Unit(benchmark::kMillisecond);

}  // namespace
