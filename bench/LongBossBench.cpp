// The long boss case: a boss map fought for five minutes by the fan cannon at
// its top level, with the target gone so that every shot the boss parts let through flies on, as missed
// shots do. Battle logic per frame (the whole headless frame) is measured over the last second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "ShippedBattle.h"
#include "app/BattleBoot.h"
#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/cannons/DeckModel.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/BasicsModel.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/TableSource.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTopFanLevel = 10;
constexpr int kFramesPerSecond = 60;
constexpr int kFiveMinutes = 5 * 60 * kFramesPerSecond;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int ShotsInFlight(engine::testing::EngineHarness& harness) {
  int flying = 0;
  for (engine::Transform* root : harness.engine().sceneTree().roots()) {
    engine::SceneObject& o = root->sceneObject();
    if (!o.activeSelf()) continue;
    if (auto* shot = o.getComponent<BasicsModel>(); shot && shot->IsMoving()) ++flying;
  }
  return flying;
}

void FiveMinuteBossMapWithTheFanCannon(benchmark::State& state) {
  bench::ShippedBattle battle(static_cast<int>(state.range(0)));
  std::unique_ptr<engine::testing::EngineHarness>& harness = battle.harness;
  PlayerMgr* players = PlayerMgr::Instance();
  players->player().ballDecks.clear();
  players->player().ballDecks.set(BallType::shot, kTopFanLevel);
  players->PlayerBallUpgrade(BallType::shot, kTopFanLevel);
  engine::SceneObject::findWithTag("Deck")->getComponent<DeckModel>()->Init("");
  MapCtrl::Instance()->DestoryAllCellModel();

  for (auto _ : state) {
    harness->steps(kFiveMinutes - kFramesPerSecond);
    const double cpuFrom = ThreadCpuSeconds();
    const auto from = std::chrono::steady_clock::now();
    harness->steps(kFramesPerSecond);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - from;
    state.SetIterationTime(spent.count() / kFramesPerSecond);
    // The shared machine's load shows in the wall time; the thread's own time is the frame's cost.
    state.counters["cpu_ms_per_frame"] = (ThreadCpuSeconds() - cpuFrom) * 1000.0 / kFramesPerSecond;
  }
  state.counters["shots_in_flight"] = static_cast<double>(ShotsInFlight(*harness));
  state.counters["still_fighting"] = GameCtrl::Instance()->GetGameState() == GameState::start ? 1. : 0.;
  harness.reset();
}
// The first three boss maps of the ladder: 4 (shield, slow zone), 8 (line, attack, recover), 12 (no-hurt,
// boss bomb, defenses).
BENCHMARK(FiveMinuteBossMapWithTheFanCannon)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
