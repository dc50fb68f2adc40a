// The battle's frame budget: one frame with 300 shots in flight (each five sub-steps, each asking the boss
// parts and the cells), with the allocations it costs; and a whole minute of a fought first level, a new
// player's cannon firing, run headless. The game boots on the shipped assets as the program does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocationCount.h"
#include "ShippedBattle.h"
#include "app/BattleBoot.h"
#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/cannons/DeckModel.h"
#include "battle/flow/GameCtrl.h"
#include "battle/shots/BallModel.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PrefabName.h"
#include "data/tables/TableSource.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

using Battle = bench::ShippedBattle;

// 300 shots flying outwards from just outside the target: they never hit, as missed shots do.
void FrameWith300Shots(benchmark::State& state) {
  Battle battle;
  PlayerMgr::Instance()->player().ballDecks.clear();  // no cannon adds shots meanwhile
  engine::SceneObject::findWithTag("Deck")->getComponent<DeckModel>()->Init("");
  auto ball = std::make_shared<Ball>(*PlayerMgr::Instance()->GetPlayerCurrentBall(BallType::general));
  ball->speed = 0.01f;  // they stay in the same stretch of sky for the whole run
  for (int i = 0; i < 300; ++i) {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(PrefabName::general);
    BallModel* shot = o->getComponent<BallModel>();
    if (!shot) shot = o->addComponent<BallModel>();
    const float angle = static_cast<float>(i) * 1.2f;
    shot->Init(engine::Quaternion::euler(engine::Vector3(0.f, 0.f, angle)) * engine::Vector3(0.f, 6.f, 0.f),
               angle, ball);
  }
  battle.harness->steps(60);  // the first second sizes the lists that later frames reuse
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) battle.harness->step(1.f / 60.f);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameWith300Shots)->Unit(benchmark::kMillisecond);

// 3,600 frames of the player's first level from its start.
void SixtySecondBattle(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>();
    state.ResumeTiming();
    battle->harness->steps(3600);
    state.PauseTiming();
    battle.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(SixtySecondBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
