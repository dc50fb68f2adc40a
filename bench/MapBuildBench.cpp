// The map build and the cell's erase: composing a 1024 x 1024 target from three layers and a core (on
// one thread and on all), a radius-50 erase, and the allocations an erase request costs on its way to
// the cell. The game boots on the shipped tables; the layers are written to a temporary assets folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "BenchBattle.h"
#include "battle/map/CellEvents.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "battle/map/MapModel.h"
#include "core/EventDispatcher.h"
#include "engine/app/SystemInfo.h"
#include "engine/template/ComponentRegistry.h"

namespace {

// A disc of varied colour, so that every resampling weight does work.
void WriteLayer(const bench::fs::path& root, const std::string& name, int side) {
  bench::WriteCellImage(root, name, side, [](int x, int y, bool inside) {
    return engine::Color32(static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4),
                           static_cast<uint8_t>((x ^ y) & 0xff), static_cast<uint8_t>(inside ? 255 : 0));
  });
}

// One booted game over the bench's assets for one case, torn down at its end: only one engine may run.
bench::BenchBattle MakeBattle() {
  return bench::BenchBattle(
      "quarnfell-bench",
      [](const bench::fs::path& root) {
        WriteLayer(root, "base1024", 1024);
        WriteLayer(root, "ring960", 960);
        WriteLayer(root, "dots900", 900);
        WriteLayer(root, "core120", 120);
      },
      "base1024-1-1;ring960-1-FFD070;dots900-1-80C0FF", "core120-1-FF4040");
}

void ComposeTarget(benchmark::State& state) {
  bench::BenchBattle battle = MakeBattle();
  const int threads =
      state.range(0) == 0 ? engine::SystemInfo::processorCount() : static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string error;
    auto composed = MapModel::Compose(*battle.map, threads, error);
    benchmark::DoNotOptimize(composed->target->pixelData().data());
  }
  state.counters["threads"] = threads;
}
BENCHMARK(ComposeTarget)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A radius-50 erase over the middle ring of the target, forced so that every round clears the whole disc
// again (a plain erase would find its pixel cleared by the round before).
void EraseRadius50(benchmark::State& state) {
  bench::BenchBattle battle = MakeBattle();
  CellModel& cell = battle.Cell();
  const engine::Vector3 at = cell.transform().transformPoint(engine::Vector3(-2.5f, 0.f, 0.f));
  for (auto _ : state) benchmark::DoNotOptimize(cell.EraseMask(at, 50.f, nullptr, true));
}
BENCHMARK(EraseRadius50)->Unit(benchmark::kMicrosecond);

// The whole way of a shot's request: the raise, the cell's answer, the pay and the callback.
void EraseEventToTheCell(benchmark::State& state) {
  bench::BenchBattle battle = MakeBattle();
  CellModel& cell = battle.Cell();
  const engine::Vector3 at = cell.transform().transformPoint(engine::Vector3(2.5f, 0.f, 0.f));
  int answered = 0;
  ForcedEraseMaskArgs request(
      EnumEventType::Event_Cell_EraseMask, at, 50.f, [&answered] { ++answered; }, true);
  EventDispatcher& events = *EventDispatcher::Instance();
  events.TriggerEvent(request);  // the first round may size the reused point list
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) events.TriggerEvent(request);
  state.counters["allocations_per_erase"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(EraseEventToTheCell)->Unit(benchmark::kMicrosecond);

}  // namespace
