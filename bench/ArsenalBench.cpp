// One fixed step of the launcher's bombs and the satellites' shots over the shipped first level: 200
// satellite shots and 50 bombs in flight (each five sub-steps, each asking the boss parts and the cells),
// every one a trigger (the templates') made a body here, then the trigger contacts of those 250 bodies
// against 300 trigger colliders.
// The frame is stepped by exactly one fixed step (0.02 s), so the figure also holds the frame's own work.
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
#include "battle/shots/AutoModel.h"
#include "battle/shots/MagneticBallModel.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/PrefabName.h"
#include "data/tables/TableSource.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

// The shipped shot carries its trigger; a body makes it one of the tested side.
void MakeBody(engine::SceneObject& o) {
  o.addComponent<engine::Rigidbody2D>();
}

engine::Vector3 OnCircle(int i, int n, float radius) {
  const float angle = 360.f * static_cast<float>(i) / static_cast<float>(n);
  return engine::Quaternion::euler(engine::Vector3(0.f, 0.f, angle)) * engine::Vector3(0.f, radius, 0.f);
}

void FixedStepWithShotsBombsAndContacts(benchmark::State& state) {
  bench::ShippedBattle battle;
  std::unique_ptr<engine::testing::EngineHarness>& harness = battle.harness;
  PlayerMgr::Instance()->player().ballDecks.clear();  // no cannon adds shots meanwhile
  PlayerMgr::Instance()->IsOpenAutoBall = false;      // nor the launcher
  engine::SceneObject::findWithTag("Deck")->getComponent<DeckModel>()->Init("");
  // Slow enough to stay in the same stretch of sky, outside the target, for the whole run.
  BallMgr::Instance()->m_ballMagnetic->gravity = 0.001f;
  auto bombRow = std::make_shared<BallAuto>(*BallMgr::Instance()->m_ballAuto);
  bombRow->gravity = 0.001f;
  bombRow->horizontalspeed = 0.001f;
  for (int i = 0; i < 200; ++i) {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(PrefabName::magneticBall);
    auto* shot = o->getComponent<MagneticBallModel>();
    shot->Init(OnCircle(i, 200, 6.f), 0.f);
    MakeBody(*o);
  }
  for (int i = 0; i < 50; ++i) {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn("Prefabs/Basics/auto");
    auto* bomb = o->getComponent<AutoModel>();
    bomb->Init(OnCircle(i, 50, 8.f), 0.f, bombRow, false);
    MakeBody(*o);
  }
  for (int i = 0; i < 300; ++i) {
    engine::SceneObject* o = engine::SceneObject::create("collider");
    o->transform().setPosition(OnCircle(i, 300, 4.f + static_cast<float>(i % 5)));
    auto* box = o->addComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = engine::Vector2(0.3f, 0.3f);
  }
  harness->steps(3);  // first frames size what they reuse
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) harness->step(0.02f);
  state.counters["allocations_per_step"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
  harness.reset();
}
BENCHMARK(FixedStepWithShotsBombsAndContacts)->Unit(benchmark::kMillisecond);

}  // namespace
