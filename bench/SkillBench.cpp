// The blade's strike: 401 erase requests of power 40 along 8 units of an 800 x 800 target, in one frame,
// with and without a boss that restores pixels (the cell then records every erase). Each round starts
// from the whole target again, outside the timed part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchBattle.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/flow/BattleServices.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/OneHitSkillModel.h"
#include "battle/skills/SkillCtrl.h"
#include "data/tables/MapMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/SkillConfig.h"

namespace {

void WriteDisc(const bench::fs::path& root, const std::string& name, int side) {
  bench::WriteCellImage(root, name, side, [](int, int, bool inside) {
    return engine::Color32(200, 60, 60, static_cast<uint8_t>(inside ? 255 : 0));
  });
}

struct BladeBattle {
  bench::BenchBattle battle;
  OneHitSkillModel* blade = nullptr;
  std::vector<engine::Color32> whole;
  bool recording = false;

  BladeBattle()
      : battle(
            "quarnfell-skillbench",
            [](const bench::fs::path& root) {
              WriteDisc(root, "base800", 800);
              WriteDisc(root, "core80", 80);
              bench::WriteFile(root / "Prefabs/Skills/oneHit.template.json",
                               R"({"format": 1, "root": {"name": "oneHit",
                                  "components": [{"type": "OneHitSkillModel"}]}})");
            },
            "base800-1-1", "core80-1-FF4040") {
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
  CellModel& Cell() { return battle.Cell(); }
  void Restore() {
    while (Cell().RecordedMaskCount() > 0) Cell().RecoverPixel();
    auto pixels = Cell().Texture()->pixelData();
    std::copy(whole.begin(), whole.end(), pixels.begin());
  }
};

void BladeStrike(benchmark::State& state) {
  BladeBattle battle;
  battle.recording = state.range(0) != 0;
  BossSkillCtrl::Instance()->m_hasRecover = battle.recording;  // as a level with a recover row sets it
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
