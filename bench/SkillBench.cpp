// The blade's strike: 401 erase requests of power 40 along 8 units of an 800 x 800 target, in one frame,
// with and without a boss that restores pixels (the cell then records every erase). Each round starts
// from the whole target again, outside the timed part.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/BattleServices.h"
#include "battle/CellModel.h"
#include "battle/MapCtrl.h"
#include "battle/OneHitSkillModel.h"
#include "battle/SkillCtrl.h"
#include "data/tables/MapMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/SkillConfig.h"
#include "data/tables/TableSource.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WriteDisc(const fs::path& root, const std::string& name, int side) {
  engine::Texture2D t(side, side);
  auto pixels = t.pixelData();
  const int half = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool inside = (x - half) * (x - half) + (y - half) * (y - half) < half * half;
      pixels[static_cast<size_t>(y) * side + x] = {200, 60, 60, static_cast<uint8_t>(inside ? 255 : 0)};
    }
  auto png = t.encodeToPNG();
  WriteFile(root / ("Textures/cell/" + name + ".png"), std::string(png.begin(), png.end()));
}

struct BladeBattle {
  fs::path root;
  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<Map> map = std::make_shared<Map>();
  OneHitSkillModel* blade = nullptr;
  std::vector<engine::Color32> whole;
  bool recording = false;

  BladeBattle() {
    engine::Log::setConsoleOutput(false);
    std::string pattern = (fs::temp_directory_path() / "quarnfell-skillbench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    WriteDisc(root, "base800", 800);
    WriteDisc(root, "core80", 80);
    WriteFile(root / "Prefabs/Maps/Bench.template.json",
              R"({"format": 1, "root": {"name": "Bench", "tag": "Map", "components": [{"type": "MapModel"}],
                 "children": [{"name": "function", "children": [{"name": "cells",
                   "components": [{"type": "SpriteRenderer"}]}]}]}})");
    WriteFile(root / "Prefabs/balldeck.template.json",
              R"({"format": 1, "root": {"name": "d", "tag": "Deck"}})");
    WriteFile(root / "Prefabs/Skills/oneHit.template.json",
              R"({"format": 1, "root": {"name": "oneHit", "components": [{"type": "OneHitSkillModel"}]}})");
    engine::testing::HarnessOptions options;
    options.assetsRoot = root.string();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    TableSource::Set(TableSource::Folder(fs::path(QUARNFELL_SOURCE_DIR) / "assets"));
    RegisterGameComponents();
    GameBoot::Run(harness->engine());
    BattleServices::Instance()->hasRecoverSkill = [this] { return recording; };
    map->id = 1;
    map->prefabName = "Bench";
    map->cellInfo = "base800-1-1";
    map->centerInfo = "core80-1-FF4040";
    map->erasePrice = "5";
    map->deckMaxLv = 1;
    MapCtrl::Instance()->Init(map, "");
    harness->runFor(1.f);
    // Power 40 exactly: no power bonus, no rebirth coefficient.
    auto line = std::make_shared<PowerInfo>();
    line->type = PowerType::power;
    PowerInfoMgr::Instance()->powerDict[PowerType::power] = line;
    MapMgr::Instance()->bornDifficultyConfigs.clear();
    auto row = std::make_shared<SkillConfig>();
    row->type = SkillType::oneHit;
    row->radius = 40.f;
    const engine::Vector3 centre = MapCtrl::Instance()->CenterPos;
    blade = static_cast<OneHitSkillModel*>(SkillCtrl::Instance()->CreateSkill(
        "Prefabs/Skills/oneHit", centre + engine::Vector3(0.f, 14.f, 0.f), 180.f, row));
    auto pixels = Cell().Texture()->pixelData();
    whole.assign(pixels.begin(), pixels.end());
  }
  ~BladeBattle() {
    harness.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  CellModel& Cell() { return *MapCtrl::Instance()->GetCellModel(0); }
  void Restore() {
    while (Cell().RecordedMaskCount() > 0) Cell().RecoverPixel();
    auto pixels = Cell().Texture()->pixelData();
    std::copy(whole.begin(), whole.end(), pixels.begin());
  }
};

void BladeStrike(benchmark::State& state) {
  BladeBattle battle;
  battle.recording = state.range(0) != 0;
  battle.blade->Attack();  // the first strike sizes the cell's reused lists
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.Restore();
    const std::uint64_t before = bench::allocationCount();
    state.ResumeTiming();
    battle.blade->Attack();
    state.PauseTiming();
    allocations += bench::allocationCount() - before;
    state.ResumeTiming();
  }
  state.counters["allocations_per_request"] =
      static_cast<double>(allocations) /
      static_cast<double>(state.iterations() * (OneHitSkillModel::kCutSteps + 1));
  state.counters["recording"] = battle.recording ? 1 : 0;
  battle.Restore();
}
BENCHMARK(BladeStrike)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
