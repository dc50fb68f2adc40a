// The level-end road's windows on the shipped game: the boss result window made from its template and
// shown through its first frame (its dial, its texts, the panel's rise starting), and a frame of the
// paused battle behind the level-complete window (the light turning, the timers ticking), which must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "AllocationCount.h"
#include "ShippedBattle.h"
#include "battle/flow/GameOverData.h"
#include "mainpage/page/UIMainPage.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIPrefabPath.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// The windows open over the main page, as after a level; the bench's battle boots without the launcher.
UIController* OpenMainPage(bench::ShippedBattle& battle) {
  UIController* ui = UIController::Instance();
  if (!ui) return nullptr;
  ui->OpenPage<UIMainPage>(UIPrefabPath::UI_MainPage);
  battle.harness->steps(30);
  return ui->CurrentPage() ? ui : nullptr;
}

void OpenTheBossResultWindowThroughItsFirstFrame(benchmark::State& state) {
  bench::ShippedBattle battle(4);
  UIController* ui = OpenMainPage(battle);
  if (!ui) {
    state.SkipWithError("no page to open windows on");
    return;
  }
  auto result = std::make_shared<GameOverData>();
  result->lv = 4;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ui->OpenWindow<UIGameResultWindow>(UIPrefabPath::UI_GameResultWindow, result, false, true);
    battle.harness->step(1.f / 60.f);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    ui->CurrentPage()->ClearAllWindows();  // the next opening makes it from the template again
    battle.harness->step(1.f / 60.f);
  }
}
BENCHMARK(OpenTheBossResultWindowThroughItsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void AFrameWithTheLevelEndWindowOpen(benchmark::State& state) {
  bench::ShippedBattle battle(1);
  UIController* ui = OpenMainPage(battle);
  if (!ui) {
    state.SkipWithError("no page to open windows on");
    return;
  }
  const std::function<void()> continuation = [] {};
  ui->OpenWindow<UILevelEndWindow>(UIPrefabPath::UI_LevelEndWindow, continuation, false, true);
  battle.harness->steps(30);  // the panel has scaled in; what frames reuse is sized
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) battle.harness->step(1.f / 60.f);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
// Within the window's 3 s before its advertisement.
BENCHMARK(AFrameWithTheLevelEndWindowOpen)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
