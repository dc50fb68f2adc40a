// The map build and the cell's erase: composing a 1024 x 1024 target from three layers and a core (on
// one thread and on all), a radius-50 erase, and the allocations an erase request costs on its way to
// the cell. The game boots on the shipped tables; the layers are written to a temporary assets folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/CellEvents.h"
#include "battle/CellModel.h"
#include "battle/MapCtrl.h"
#include "battle/MapModel.h"
#include "core/EventDispatcher.h"
#include "data/tables/TableSource.h"
#include "engine/app/SystemInfo.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A disc of varied colour, so that every resampling weight does work.
void WriteLayer(const fs::path& root, const std::string& name, int side) {
  engine::Texture2D t(side, side);
  auto pixels = t.pixelData();
  const int half = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool inside = (x - half) * (x - half) + (y - half) * (y - half) < half * half;
      pixels[static_cast<size_t>(y) * side + x] = {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4),
                                                   static_cast<uint8_t>((x ^ y) & 0xff),
                                                   static_cast<uint8_t>(inside ? 255 : 0)};
    }
  auto png = t.encodeToPNG();
  WriteFile(root / ("Textures/cell/" + name + ".png"), std::string(png.begin(), png.end()));
}

// One booted game over the bench's assets for one case, torn down at its end: only one engine may run.
struct Battle {
  fs::path root;
  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<Map> map = std::make_shared<Map>();

  Battle() {
    engine::Log::setConsoleOutput(false);
    std::string pattern = (fs::temp_directory_path() / "quarnfell-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    WriteLayer(root, "base1024", 1024);
    WriteLayer(root, "ring960", 960);
    WriteLayer(root, "dots900", 900);
    WriteLayer(root, "core120", 120);
    WriteFile(root / "Prefabs/Maps/Bench.template.json",
              R"({"format": 1, "root": {"name": "Bench", "tag": "Map", "components": [{"type": "MapModel"}],
                 "children": [{"name": "function", "children": [{"name": "cells",
                   "components": [{"type": "SpriteRenderer"}]}]}]}})");
    WriteFile(root / "Prefabs/balldeck.template.json",
              R"({"format": 1, "root": {"name": "d", "tag": "Deck"}})");
    engine::testing::HarnessOptions options;
    options.assetsRoot = root.string();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    TableSource::Set(TableSource::Folder(fs::path(QUARNFELL_SOURCE_DIR) / "assets"));
    RegisterGameComponents();
    GameBoot::Run(harness->engine());
    map->id = 1;
    map->prefabName = "Bench";
    map->cellInfo = "base1024-1-1;ring960-1-FFD070;dots900-1-80C0FF";
    map->centerInfo = "core120-1-FF4040";
    map->erasePrice = "5";
    map->deckMaxLv = 1;
    MapCtrl::Instance()->Init(map, "");
    harness->runFor(1.f);
  }
  ~Battle() {
    harness.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  CellModel& Cell() { return *MapCtrl::Instance()->GetCellModel(0); }
};

void ComposeTarget(benchmark::State& state) {
  Battle battle;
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
  Battle battle;
  CellModel& cell = battle.Cell();
  const engine::Vector3 at = cell.transform().transformPoint(engine::Vector3(-2.5f, 0.f, 0.f));
  for (auto _ : state) benchmark::DoNotOptimize(cell.EraseMask(at, 50.f, nullptr, true));
}
BENCHMARK(EraseRadius50)->Unit(benchmark::kMicrosecond);

// The whole way of a shot's request: the raise, the cell's answer, the pay and the callback.
void EraseEventToTheCell(benchmark::State& state) {
  Battle battle;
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
