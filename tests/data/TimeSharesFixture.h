/*
 * Builds a small, fully known set of tables and a test base class that runs the player manager on
 * them with its own steps. TimeSharesTables starts from the base fixture's small tables and
 * replaces the parts these tests depend on, so expected values can be worked out from the numbers
 * here. SetUp installs the platform double before the SDK starts, seeds the random generator and
 * swaps in the tables. Run then makes a fresh manager, clears its replacement hooks and reads the
 * save, in that order. The double's record is emptied after each of these stages, so a test sees
 * just the calls it caused itself.
 */
#pragma once
// The player manager with its own task, leaderboard and activity steps (no stand-ins), small quest,
// ranking, name, activity and income tables, and the platform double recording analytics.
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "data/PlayerMgrFixture.h"
#include "device/GamePlayerDouble.h"
#include "engine/math/Random.h"
#include "platform/AdjustContentCtrl.h"
#include "platform/PlatformFactory.h"

namespace playertest {

// The activity flag also sets the activity id: 2 for an activity row, 0 otherwise. With the
// defaults, DailyRow(102, QuestType::FinishGame, 3) asks for 3 and pays 10 money.
inline std::shared_ptr<DailyQuestConfig> DailyRow(int id, QuestType type, int target, bool activity = false,
                                                  RewardType reward = RewardType::money, int amount = 10) {
  DailyQuestConfig row;
  row.id = id;
  row.questType = static_cast<int>(type);
  row.questNum = target;
  row.rewardType = static_cast<int>(reward);
  row.rewardNum = amount;
  row.isActivityTask = activity;
  row.activityId = activity ? 2 : 0;
  return Row(row);
}

// Unlike DailyRow the reward is fixed at 5 diamonds, so achievement and daily payouts can be told
// apart by kind as well as amount.
inline std::shared_ptr<AchievementQuestConfig> AchRow(int id, QuestType type, int target,
                                                      bool activity = false) {
  AchievementQuestConfig row;
  row.id = id;
  row.questType = static_cast<int>(type);
  row.questNum = target;
  row.rewardType = static_cast<int>(RewardType::diamond);
  row.rewardNum = 5;
  row.isActivityTask = activity;
  row.activityId = activity ? 2 : 0;
  return Row(row);
}

// Daily: Login 1, FinishGame 3, an activity-2 Join task. Achievements: PassLV 5/10, LoginDay 1,
// RankRise 3/4, an activity-2 WinBoss chain. Two ranking bands of 3 and 4 bots; activity 2 runs
// 1 to 10 March 2026; offline from 300 s up to 7200 s.
inline std::shared_ptr<PlayerTables> TimeSharesTables() {
  // The base tables must already hold at least one air vehicle, as row 0 is edited in place at the
  // end.
  auto t = SmallTables();
  auto quests = std::make_shared<QuestConfigTaskMgr>();
  quests->dailyQuestConfigs = {DailyRow(101, QuestType::Login, 1), DailyRow(102, QuestType::FinishGame, 3),
                               DailyRow(103, QuestType::Join_Activity_2, 1, true)};
  quests->achievementQuestConfigs = {
      AchRow(201, QuestType::PassLV, 5),   AchRow(202, QuestType::PassLV, 10),
      AchRow(211, QuestType::LoginDay, 1), AchRow(221, QuestType::RankRise, 3),
      AchRow(222, QuestType::RankRise, 4), AchRow(231, QuestType::WinBoss_Activity_2, 1, true)};
  // Groups the achievements by quest type, keeping the list order inside each chain: 201 then 202
  // for PassLV, 221 then 222 for RankRise. The chains hold the same row objects as the flat list,
  // so a change to a row shows in both.
  for (const auto& row : quests->achievementQuestConfigs) {
    auto chain = std::find_if(quests->achConfigDict.begin(), quests->achConfigDict.end(),
                              [&](const auto& e) { return e.first == row->questType; });
    if (chain == quests->achConfigDict.end())
      chain = quests->achConfigDict.insert(quests->achConfigDict.end(), {row->questType, {}});
    chain->second.push_back(row);
  }
  t->quests = quests;

  // The sections 1 to 5 and 10 to 20 do not touch, so values such as 7 lie in neither band.
  auto rankings = std::make_shared<RankingConfigMgr>();
  RankingConfig low;
  low.downSection = 1;
  low.upSection = 5;
  low.count = 3;
  RankingConfig high;
  high.downSection = 10;
  high.upSection = 20;
  high.count = 4;
  rankings->rankingConfigs = {Row(low), Row(high)};
  t->rankings = rankings;

  auto names = std::make_shared<RandomNameInfoMgr>();
  for (int i = 0; i < 3; ++i) {
    RandomNameInfo row;
    row.Id = i;
    // The text encodes both column and row: row 1 holds "en1", "ru1" and so on. The two Chinese
    // columns share "ch", so a test cannot tell them apart.
    const std::string n = std::to_string(i);
    row.EnglishName = "en" + n;
    row.ChineseSimplifiedName = "ch" + n;
    row.ChineseTraditionalName = "ch" + n;
    row.RussianName = "ru" + n;
    row.CanadaName = "ca" + n;
    row.BrazilName = "br" + n;
    row.GermanName = "ge" + n;
    row.NewZealandName = "ne" + n;
    row.JapaneseName = "ja" + n;
    row.FrenchName = "fr" + n;
    row.AustralianName = "au" + n;
    row.IrelandName = "ir" + n;
    row.KoreanName = "ko" + n;
    names->allNames.push_back(Row(row));
  }
  t->names = names;

  auto rules = std::make_shared<ActivityConfigMgr>();
  // Copies pointers, not rows, so the challenge values set further down reach these configs as
  // well.
  rules->activityConfigs = t->activities;
  for (int kills : {1, 2, 3}) {
    ActivityParaConfig step;
    step.killCount = kills;
    // Kill counts 1, 2 and 3 carry addPro 10, 20 and 30. The rewards below sit at progress 10 and
    // 30, and use that number as their id too.
    step.addPro = kills * 10;
    rules->activityParas[2].push_back(Row(step));
  }
  for (int progress : {10, 30}) {
    ActivityRewardConfig reward;
    reward.id = progress;
    reward.activityId = 2;
    reward.progress = progress;
    rules->activityRewards[2].push_back(Row(reward));
  }
  t->activityRules = rules;
  for (auto& activity : t->activities) activity->challengeCount = 2, activity->challengeTime = 90;

  IncomeConfig income;
  income.offlineMinTime = 300;
  income.offlineMaxTime = 7200;
  t->income = std::make_shared<IncomeConfig>(income);
  // Amounts are stored as text in this table, hence the quotes.
  t->airVehicles[0]->moneyAdd = "50";
  t->airVehicles[0]->diamondAdd = "6";
  return t;
}

class TimeSharesTest : public PlayerMgrTest {
 protected:
  void SetUp() override {
    PlayerMgrTest::SetUp();
    RegisterGameComponents();
    java = std::make_shared<device::GamePlayerDouble>();
    device::setGamePlayer(java);
    // The double has to be in place before this call for it to record what the SDK start sends;
    // the clear below then drops those calls.
    PlatformFactory::Instance()->initSDK();
    java->clear();
    engine::Random::initState(7);
    tables = TimeSharesTables();
  }

  // A new run with the manager's own steps.
  PlayerMgr& Run() {
    PlayerMgr& m = Fresh();
    PlayerMgrServices& s = m.Services();
    // Emptied before ReadFile, so the steps that run during loading are already the manager's own
    // and not the ones the base fixture put in.
    s.refreshRankingList = nullptr;
    s.countLoginTasks = nullptr;
    s.refreshDailyDataList = nullptr;
    s.refreshActivityData = nullptr;
    s.addActivityData = nullptr;
    s.setRankingListName = nullptr;
    s.loginActivity = nullptr;
    m.ReadFile();
    // Loading makes platform calls of its own; dropping them lets tests compare whole call lists.
    java->clear();
    return m;
  }

  std::vector<std::string> TextsOf(std::string_view method) const {
    std::vector<std::string> out;
    for (const auto& call : java->callsTo(method)) out.push_back(call.text());
    return out;
  }

  // The device layer gets this same object, so the test can read back what the game sent.
  std::shared_ptr<device::GamePlayerDouble> java;
};

}  // namespace playertest
