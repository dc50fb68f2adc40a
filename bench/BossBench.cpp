// The boss levels' frame budget: one frame of 300 moving shots while the map-12 boss stands (eight
// blockers, five defence blocks, four bombs: every sub-step of every shot asks each part), with the
// allocations per ask; and a chain of ten bombs set off by one touch, each erase announcing the next.
// The game boots on the shipped assets as the program does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "ShippedBattle.h"
#include "app/BattleBoot.h"
#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/boss/BossBombSkill.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/cannons/DeckModel.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/BallModel.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PrefabName.h"
#include "data/tables/TableSource.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

// The boss level with no cannon adding shots meanwhile.
struct BossBattle : bench::ShippedBattle {
  explicit BossBattle(int level) : ShippedBattle(level) {
    PlayerMgr::Instance()->player().ballDecks.clear();
    engine::SceneObject::findWithTag("Deck")->getComponent<DeckModel>()->Init("");
  }
};

// Counts the asks of the boss parts.
struct AskCounter {
  long long asks = 0;
  Listener listener = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_BossSkill_Trigger, Listener::lambda([this](BaseEventArgs&) { ++asks; }));
  ~AskCounter() {
    EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_BossSkill_Trigger, listener);
  }
};

// The shots fly outwards from beyond the target, so all 300 stay in flight for the whole run and each
// sub-step asks every part (none answers).
void BossFrameWith300Shots(benchmark::State& state) {
  BossBattle battle(12);
  auto ball = std::make_shared<Ball>(*PlayerMgr::Instance()->GetPlayerCurrentBall(BallType::general));
  ball->speed = 0.01f;
  for (int i = 0; i < 300; ++i) {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(PrefabName::general);
    BallModel* shot = o->getComponent<BallModel>();
    if (!shot) shot = o->addComponent<BallModel>();
    const float angle = static_cast<float>(i) * 1.2f;
    shot->Init(engine::Quaternion::euler(engine::Vector3(0.f, 0.f, angle)) * engine::Vector3(0.f, 6.f, 0.f),
               angle, ball);
  }
  battle.harness->steps(2);
  AskCounter counter;
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) battle.harness->step(1.f / 60.f);
  const double allocations = static_cast<double>(bench::allocationCount() - before);
  state.counters["boss_parts"] = static_cast<double>(BossSkillCtrl::Instance()->PartCount());
  state.counters["asks_per_frame"] =
      static_cast<double>(counter.asks) / static_cast<double>(state.iterations());
  state.counters["allocations_per_ask"] =
      counter.asks ? allocations / static_cast<double>(counter.asks) : 0.0;
}
BENCHMARK(BossFrameWith300Shots)->Unit(benchmark::kMillisecond);

// Ten bombs 0.3 units apart in a row over the plain disc of map 11, each within the next one's reach:
// touching the first sets all ten off inside the one call. The cell's pixels and the bombs are put back
// between runs, outside the timing.
void TenBombChain(benchmark::State& state) {
  BossBattle battle(11);
  CellModel* cell = engine::SceneObject::findWithTag("Map")->getComponentInChildren<CellModel>();
  const std::vector<engine::Color32> whole(cell->Texture()->pixelData().begin(),
                                           cell->Texture()->pixelData().end());
  auto image = std::make_shared<engine::Texture2D>(36, 36);
  for (auto& c : image->pixelData()) c = engine::Color32(40, 40, 40, 255);
  const engine::Vector3 centre = MapCtrl::Instance()->CenterPos;
  int exploded = 0;
  auto count = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_Cell_EraseMask, Listener::lambda([&exploded](BaseEventArgs&) { ++exploded; }));
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(whole.begin(), whole.end(), cell->Texture()->pixelData().begin());
    std::vector<BossBombTabSkill*> bombs;
    for (int i = 0; i < 10; ++i) {
      engine::SceneObject* o = engine::SceneObject::create("bomb");
      o->setActive(false);
      auto* sp = o->addComponent<engine::SpriteRenderer>();
      sp->sprite = engine::Sprite::whole(image);
      auto* bomb = o->addComponent<BossBombTabSkill>();
      bomb->_sp = engine::Handle<engine::SpriteRenderer>(sp);
      o->transform().setPosition(centre + engine::Vector3(-1.35f + 0.3f * static_cast<float>(i), 2.5f, 0.f));
      o->setActive(true);
      bomb->Init(40);
      bombs.push_back(bomb);
    }
    exploded = 0;
    state.ResumeTiming();
    bombs.front()->OnTrigger();
    state.PauseTiming();
    if (exploded < 10) state.SkipWithError("the chain stopped short");
    battle.harness->step(1.f / 60.f);  // the flush takes the bombs
    state.ResumeTiming();
  }
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Cell_EraseMask, count);
}
BENCHMARK(TenBombChain)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
