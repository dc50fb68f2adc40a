// The skill bar's share of a frame with eight skills cooling down (goal: at most 10 us): the timer step of
// the frame in which all eight buttons' ticks fall due, each reading the network clock and redrawing its
// gauge and time left. The game is the shipped one after its first frame; the bar's row comes from its
// shipped template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/RegisterAll.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/testing/EngineHarness.h"
#include "mainpage/skillbar/UISkillPanelItem.h"
#include "ui/UIController.h"

namespace {

void EightSkillsCooling(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  RegisterGameComponents();
  engine::testing::HarnessOptions options;
  options.assetsRoot = (std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets").string();
  options.loadBootScene = true;
  engine::testing::EngineHarness harness(options);
  harness.step();
  PlayerMgr* players = PlayerMgr::Instance();
  auto row = engine::Assets::load<engine::Template>("Prefabs/UI/MainPage/UISkillPanelItem");
  if (!players || !players->GetPlayer() || !row) {
    state.SkipWithError("no game or no skill row");
    return;
  }
  Player& player = players->player();
  player.skills.clear();
  player.skillsNewBorn.clear();
  player.skillsIAP.clear();
  for (int i = 0; i < 8; ++i) {
    auto use = std::make_shared<SkillUse>();
    use->typeId = SkillType::split;
    use->lv = 1;
    use->state = SkillUseState::Using;
    use->useTime = players->Now();
    player.skills.push_back(use);
  }
  engine::SceneObject* bar = engine::instantiate(*row, UIController::Instance()->UIContent(), false);
  bar->getComponent<UISkillPanelItem>()->InitData();
  Foundation::Timer& timers = *Foundation::Timer::Instance();
  for (auto _ : state) timers.Tick(0.f, SkillBarSkill::kTickInterval);
  state.counters["timers"] = timers.RegisteredCount();
}
BENCHMARK(EightSkillsCooling)->Unit(benchmark::kMicrosecond);

}  // namespace
