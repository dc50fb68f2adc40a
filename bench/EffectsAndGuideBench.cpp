// Screens' per-event and per-frame costs in the started game (goals: a coin fly-in started through the
// effect facade with its pool warm in 30 us; a guide page frame with the finger looping in 15 us, no
// allocation).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "app/RegisterAll.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "ui/UIController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kGuidePage = "UICanvas/UIContent/UIMainPageGuide_Skin1";
constexpr const char* kFinger = "UICanvas/UIContent/UIMainPageGuide_Skin1/downRect/bottomArea/fingerGo";

fs::path TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "quarnfell-fx-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The game as a new player starts it: the guide page over the battle, its finger on the first target.
class NewPlayersGame {
 public:
  NewPlayersGame() : folder_(TempFolder()) {
    engine::Log::setConsoleOutput(false);
    RegisterGameComponents();
    engine::testing::HarnessOptions options;
    options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
    options.loadBootScene = true;
    options.dataPath = folder_.string();
    harness_ = std::make_unique<engine::testing::EngineHarness>(options);
    for (int i = 0; i < 180; ++i) harness_->step();  // the map drawn, the first hint shown
  }
  ~NewPlayersGame() {
    harness_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  engine::testing::EngineHarness& harness() { return *harness_; }
  // The five taps on the map that the first step asks for, then until the next step's finger points.
  bool PlayToTheFirstFinger() {
    const std::string background = std::string(kGuidePage) + "/bgRect";
    for (int tap = 0; tap < 5; ++tap) {
      harness_->tap(background);
      for (int i = 0; i < 190; ++i) harness_->step();
    }
    for (int i = 0; i < 600 && !Shown(kFinger); ++i) harness_->step();
    return Shown(kFinger);
  }
  bool Shown(const char* path) const {
    engine::SceneObject* o = harness_->find(path);
    return o && o->activeInHierarchy();
  }

 private:
  fs::path folder_;
  std::unique_ptr<engine::testing::EngineHarness> harness_;
};

int FreeCoins() {
  return engine::TemplatePool::shared().freeCount(FxPrefabPath::fx_Coins);
}

// One coin fly-in started through the facade to a counter; between starts the frames run until it has
// landed and its burst is back in the pool, so every start finds the pool warm.
void CoinFlyInStartedThroughTheFacade(benchmark::State& state) {
  NewPlayersGame game;
  UIFxCtrl* fx = UIFxCtrl::Instance();
  UIController* ui = UIController::Instance();
  if (!fx || !ui) {
    state.SkipWithError("no effect facade");
    return;
  }
  engine::SceneObject* counter = engine::SceneObject::create("Counter", ui->UIContent(), true);
  counter->rectTransform()->setAnchoredPosition({300.f, 800.f});
  int landed = 0;
  auto play = [&] {
    fx->PlayAddCoinEffect(
        FxPrefabPath::fx_Coins, engine::Vector3::zero(), EnumCoinType::Coin, [&landed] { ++landed; },
        counter->rectTransform());
  };
  auto runUntilBackInThePool = [&](int freeBefore) {
    for (int i = 0; i < 600 && FreeCoins() < freeBefore; ++i) game.harness().step();
  };
  for (int warm = 0; warm < 3; ++warm) {
    const int freeBefore = FreeCoins();
    play();
    runUntilBackInThePool(freeBefore + 1);
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const int freeBefore = FreeCoins();
    const std::uint64_t at = bench::allocationCount();
    const auto start = Clock::now();
    play();
    const auto end = Clock::now();
    allocations += bench::allocationCount() - at;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (freeBefore == 0) state.SkipWithError("the pool was cold");
    runUntilBackInThePool(freeBefore);
  }
  state.counters["allocations/start"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["landed/start"] =
      benchmark::Counter(static_cast<double>(landed - 3), benchmark::Counter::kAvgIterations);
}
BENCHMARK(CoinFlyInStartedThroughTheFacade)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// Every root but the UI canvas set inactive, so a frame is the guide page's own work: its hooks, the
// finger's looping tween, the canvas layout and the engine's frame steps.
void HideAllButTheCanvas(engine::testing::EngineHarness& harness) {
  const std::vector<engine::Transform*> roots = harness.engine().sceneTree().roots();
  for (engine::Transform* root : roots) {
    if (root->sceneObject().name() != "UICanvas") root->sceneObject().setActive(false);
  }
}

// Arg 1: the page alone (the battle's objects set inactive); arg 0: the whole game frame under it.
void GuidePageFrameWithTheFingerLooping(benchmark::State& state) {
  NewPlayersGame game;
  if (!game.Shown(kGuidePage) || !game.PlayToTheFirstFinger()) {
    state.SkipWithError("the guide page shows no finger");
    return;
  }
  if (state.range(0) == 1) HideAllButTheCanvas(game.harness());
  for (int i = 0; i < 120; ++i) game.harness().step();  // the finger's loop and its lists at working size
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) game.harness().step();
  state.counters["allocations/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
  if (!game.Shown(kFinger)) state.SkipWithError("the finger went away");
}
BENCHMARK(GuidePageFrameWithTheFingerLooping)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
