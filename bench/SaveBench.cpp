// A save and a load of a late-game player record (goal: each under 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/player/PlayerJson.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/testing/EngineHarness.h"

namespace {

using Foundation::Long2;

// Hundreds of levels in: every list full, a 100-row leaderboard, a month of tasks and purchases.
std::shared_ptr<Player> LateGamePlayer() {
  auto p = std::make_shared<Player>();
  p->playerName = "Late player";
  p->pveLv = 742;
  p->money = Long2(4.2f, int64_t(48));
  p->diamond = Long2(98765);
  // Types 1 to 9 each get a deck entry of 40 + t, so type 3 gets 43, along with four skins of
  // which number 2 is current.
  for (int t = 1; t <= 9; ++t) {
    p->ballDecks.set(static_cast<BallType>(t), 40 + t);
    p->allBallDecks.push_back(static_cast<BallType>(t));
    p->ballSkinIds.set(static_cast<BallType>(t), {0, 1, 2, 3});
    p->curBallSkinId.set(static_cast<BallType>(t), 2);
  }
  for (int i = 0; i < 20; ++i) {
    p->skills.push_back(
        std::make_shared<SkillUse>(SkillUse{SkillType(i % 12), 12, p->leaveTime, SkillUseState::None}));
    // This list and the next get their own copies, so changing an entry in one leaves the others
    // as they were.
    p->skillsNewBorn.push_back(std::make_shared<SkillUse>(*p->skills.back()));
    p->skillsIAP.push_back(std::make_shared<SkillUse>(*p->skills.back()));
    p->hadGuideIds.push_back(std::make_shared<GuidePlayer>(GuidePlayer{GuideType(i), true}));
  }
  for (int i = 0; i < 8; ++i) {
    auto prop = std::make_shared<PropUse>();
    prop->id = i;
    prop->count = 30;
    p->props.push_back(prop);
    // Both lists hold the same PropUse object, so a change made through one shows in the other.
    p->propsVedio.push_back(prop);
    p->powers.push_back(std::make_shared<PowerUse>(PowerUse{PowerType(i % 5), 80}));
  }
  for (int i = 0; i < 100; ++i) {
    auto row = std::make_shared<RankingRoleData>();
    row->name = "Rival " + std::to_string(i);
    // Scores fall from 1000 to 901, so the rows are already in descending order.
    row->num = float(1000 - i);
    p->starRankingDatas.push_back(row);
  }
  for (int i = 0; i < 30; ++i) {
    auto daily = std::make_shared<DailyTaskData>();
    daily->taskConfigId = i;
    p->dailyTaskList.push_back(daily);
    auto ach = std::make_shared<AchievementTaskData>();
    ach->taskConfigId = i;
    p->achievementTaskList.push_back(ach);
    p->productIdList.push_back("com.game.product." + std::to_string(i));
    p->activityPlayers.push_back(std::make_shared<ActivityPlayer>());
    // The key and the first field of the stored value are both i + 1, running from 1 to 30.
    p->unlockAirVehicleDic.set(i + 1, std::make_shared<PlayerAirVehicle>(PlayerAirVehicle{i + 1, 50, true}));
  }
  return p;
}

// The record is built once, outside the timing. Each round then pays for turning it into JSON,
// handing it to the store and syncing.
void SaveLateGameRecord(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  auto player = LateGamePlayer();
  engine::SaveFile store(PlayerMgr::kFileName, PlayerMgr::SaveSettings());
  for (auto _ : state) {
    store.save(PlayerMgr::kKey, PlayerJson::Write(*player));
    // A failed sync marks the benchmark as an error, so its time isn't taken for that of a
    // completed save.
    if (!store.sync()) state.SkipWithError("save failed");
  }
}
BENCHMARK(SaveLateGameRecord)->Unit(benchmark::kMillisecond);

// Writes the record once, then times opening the store, loading the text and parsing it back into
// a player.
void LoadLateGameRecord(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  {
    // This store lives in its own scope, so it is gone before timing starts. File name, settings
    // and key must match those used in the loop, or the load would not find this record.
    engine::SaveFile store(PlayerMgr::kFileName, PlayerMgr::SaveSettings());
    store.save(PlayerMgr::kKey, PlayerJson::Write(*LateGamePlayer()));
    store.sync();
  }
  for (auto _ : state) {
    // A new store each round keeps anything held in an earlier object from shortening the load.
    engine::SaveFile store(PlayerMgr::kFileName, PlayerMgr::SaveSettings());
    // Starts empty each round, so messages from one parse can't pile up and add to the cost of the
    // next.
    std::vector<std::string> problems;
    auto player = PlayerJson::Read(*store.load(PlayerMgr::kKey), problems);
    benchmark::DoNotOptimize(player);
  }
}
BENCHMARK(LoadLateGameRecord)->Unit(benchmark::kMillisecond);

}  // namespace
