// Daily tasks and achievement chains: counters per quest type, the lists, finishing and rewards.
#include <algorithm>
#include <string>

#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"

using Foundation::Long2;

namespace {

// The counter of a quest type in the record; null for RankRise and unknown types.
int* DailyCounter(Player& p, QuestType type) {
  // Handing out the address lets OnTaskDataChanged use one call both to ask whether the type is a
  // daily one and to change its counter.
  switch (type) {
    case QuestType::Login:
      return &p.login_daily;
    case QuestType::FinishGame:
      return &p.finishGame_daily;
    case QuestType::UseSkill:
      return &p.useProp_daily;
    case QuestType::OnlineTime:
      return &p.onlineTime_daily;
    case QuestType::ClickAutoBoom:
      return &p.clickAutoBoom_daily;
    case QuestType::PassBoss:
      return &p.passBoss_daily;
    case QuestType::Join_Activity_2:
      return &p.join_Activity_2_daily;
    case QuestType::UseBoom_Activity_2:
      return &p.useBoom_Activity_2_daily;
    default:
      return nullptr;
  }
}

// Shares no quest type with DailyCounter, so the order in which OnTaskDataChanged asks the two
// does not matter. A new type should go into only one of them.
int* AchCounter(Player& p, QuestType type) {
  switch (type) {
    case QuestType::PassLV:
      return &p.passLv_ach;
    case QuestType::UpgradeBattery:
      return &p.upgradeBattery_ach;
    case QuestType::UpgradeSkill:
      return &p.upgradeSkill_ach;
    case QuestType::LoginDay:
      return &p.loginDay_ach;
    case QuestType::WinBoss:
      return &p.winBoss_ach;
    case QuestType::AllOnlineTime:
      return &p.onlineTime_ach;
    case QuestType::LoginDay_Activity_2:
      return &p.loginDay_Activity_2_ach;
    case QuestType::Take_Activity_2:
      return &p.take_Activity_2_ach;
    case QuestType::WinBoss_Activity_2:
      return &p.winBoss_Activity_2_ach;
    default:
      return nullptr;
  }
}

// The id of the row an old save stored whole beside the task.
int StoredRowId(const nlohmann::ordered_json& row) {
  // Gives 0 when the stored value is no object or has no integer id; FillTaskConfigIds treats 0 as
  // not set.
  if (!row.is_object()) return 0;
  auto id = row.find("id");
  return id != row.end() && id->is_number_integer() ? id->get<int>() : 0;
}

// Touches only tasks whose id is still 0, so running it again changes nothing that was filled
// before.
template <class Task>
void FillTaskConfigIds(SharedList<Task>& tasks) {
  for (auto& task : tasks)
    if (task->taskConfigId == 0) task->taskConfigId = StoredRowId(task->taskConfig);
}

}  // namespace

// Null without a quest table or when the task's row is no longer found, so each use has to check
// it.
std::shared_ptr<QuestConfig> PlayerMgr::DailyRow(const DailyTaskData& task) const {
  return _tables->quests ? _tables->quests->GetDailyConfigById(task.taskConfigId) : nullptr;
}

std::shared_ptr<QuestConfig> PlayerMgr::AchRow(const AchievementTaskData& task) const {
  return _tables->quests ? _tables->quests->GetAchConfigById(task.taskConfigId) : nullptr;
}

// Ordinary rows are open at any time; activity rows only while their activity is in its term.
bool PlayerMgr::IsActivityTaskOpen(const QuestConfig& row) const {
  return !row.isActivityTask || _tables->isTermActivity(row.activityId, Now());
}

void PlayerMgr::CountLoginTasks() {
  OnTaskDataChanged(QuestType::Login, 1);
  OnTaskDataChanged(QuestType::LoginDay, 1);
}

// Updates the counter of the type, then passes the new total to RefreshTaskListData, which copies
// it into the matching tasks and finishes those that reach their goal.
void PlayerMgr::OnTaskDataChanged(QuestType questType, int changedNum) {
  Player& p = *_player;
  if (int* daily = DailyCounter(p, questType)) {
    *daily += changedNum;
    RefreshTaskListData(questType, *daily, 0);
  } else if (questType == QuestType::PassLV) {
    // For PassLV the argument is the level itself, not a step: passing 12 sets the counter to 12
    // whatever it held. This branch must come before the AchCounter one, which would add it.
    p.passLv_ach = changedNum;
    RefreshTaskListData(questType, 0, p.passLv_ach);
  } else if (int* ach = AchCounter(p, questType)) {
    *ach += changedNum;
    RefreshTaskListData(questType, 0, *ach);
  } else if (questType == QuestType::RankRise) {
    // RankRise has no counter. The player's current position is sent and changedNum is ignored, so
    // the board must be sorted before the call.
    RefreshTaskListData(questType, 0, PlayerRankingPosition());
  }
}

// book becomes the property's key and the row id its value. Without an analytics handler the call
// does nothing.
void PlayerMgr::SendQuestEvent(const char* book, int rowId) {
  if (!_services.analyticsEvent) return;
  engine::Dictionary<std::string, std::string> properties;
  properties.add(book, std::to_string(rowId));
  _services.analyticsEvent("quest", properties);
}

// Re-sorting after each finish moves tasks under the walk; like the game, the walk goes on by position.
void PlayerMgr::RefreshTaskListData(QuestType questType, int dailyNum, int achNum) {
  const int type = static_cast<int>(questType);
  auto& daily = _player->dailyTaskList;
  for (std::size_t i = 0; i < daily.size(); ++i) {
    auto task = daily[i];
    auto row = DailyRow(*task);
    if (!row || row->questType != type) continue;
    task->curNum = dailyNum;
    // isFinish is set once and not cleared here, so the event and the analytics call go out once
    // per task, while curNum keeps following the counter.
    if (dailyNum >= row->questNum && !task->isFinish) {
      task->isFinish = true;
      SendQuestEvent("daily", row->id);
      Raise(EnumEventType::Event_Task_Finish);
      SortDailyTasks();
    }
  }
  const int rows = static_cast<int>(_player->starRankingDatas.size());
  auto& ach = _player->achievementTaskList;
  for (std::size_t i = 0; i < ach.size(); ++i) {
    auto task = ach[i];
    auto row = AchRow(*task);
    if (!row || row->questType != type) continue;
    task->curNum = achNum;
    // achNum is a position for RankRise, where smaller is better, so the test counts the rows
    // below the player: with 50 rows and position 10 there are 40, which meets a questNum of 40
    // but not 41.
    const bool met =
        questType == QuestType::RankRise ? rows - achNum >= row->questNum : achNum >= row->questNum;
    if (met && !task->isFinish) {
      task->isFinish = true;
      SendQuestEvent("achievement", row->id);
      Raise(EnumEventType::Event_Task_Finish);
      SortAchTasks();
    }
  }
}

void PlayerMgr::RefreshDailyDataList(bool isNewPlayer) {
  auto& list = _player->dailyTaskList;
  // A new player starts from an empty list; otherwise listed tasks keep their progress and only
  // missing rows are added.
  if (isNewPlayer) list.clear();
  if (_tables->quests) {
    for (const auto& row : _tables->quests->GetDailyTaskList(-1)) {
      bool listed =
          std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->taskConfigId == row->id; });
      // The row id decides whether a task is listed, so the ids of old saves have to be filled in
      // by InitTaskConfigId first, or their rows would be added a second time.
      if (listed || !IsActivityTaskOpen(*row)) continue;
      auto task = std::make_shared<DailyTaskData>();
      task->taskConfigId = row->id;
      list.push_back(task);
    }
  }
  SortAchTasks();
}

void PlayerMgr::RefreshAchievementDataList(bool isNewPlayer) {
  auto& list = _player->achievementTaskList;
  if (isNewPlayer) list.clear();
  if (!_tables->quests) return;
  for (const auto& row : _tables->quests->GetAchievementTaskList(-1)) {
    // A chain is known by its quest type, and one listed tier of any level blocks the others. So
    // only the first open row of a type is added, and later tiers come through
    // OnTaskGainReward_Ach. A listed task whose row is gone blocks nothing.
    bool chainListed = std::any_of(list.begin(), list.end(), [&](const auto& t) {
      auto listedRow = AchRow(*t);
      return listedRow && listedRow->questType == row->questType;
    });
    if (chainListed || !IsActivityTaskOpen(*row)) continue;
    auto task = std::make_shared<AchievementTaskData>();
    task->taskConfigId = row->id;
    list.push_back(task);
    const auto type = static_cast<QuestType>(row->questType);
    // Pushes the present count into the task just listed, which may finish it at once, so it must
    // follow push_back. PassLV needs the real level because its counter is overwritten; for
    // counters that add up, 0 changes nothing.
    OnTaskDataChanged(type, type == QuestType::PassLV ? _player->pveLv : 0);
  }
  // Removes activity tasks whose term is over, from the back so that an erase does not shift
  // entries still to be checked. Tasks without a row stay.
  for (auto it = list.size(); it-- > 0;) {
    auto row = AchRow(*list[it]);
    if (row && row->isActivityTask && !_tables->isTermActivity(row->activityId, Now()))
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(it));
  }
}

// Has to run before the refresh methods, which match listed tasks by taskConfigId.
void PlayerMgr::InitTaskConfigId() {
  FillTaskConfigIds(_player->dailyTaskList);
  FillTaskConfigIds(_player->achievementTaskList);
}

// Tasks whose rows are gone sort last, so the lists stay usable with old saves.
void PlayerMgr::SortDailyTasks() {
  auto key = [this](const std::shared_ptr<DailyTaskData>& t) {
    auto row = DailyRow(*t);
    // false sorts before true, so the order is: first reward taken with the second still open,
    // finished but unrewarded, unfinished, and both rewards taken last. Quest type and row id
    // settle the rest.
    return std::make_tuple(t->isAgainReward, !t->isReward, !t->isFinish, row ? row->questType : INT32_MAX,
                           row ? row->id : INT32_MAX);
  };
  std::stable_sort(_player->dailyTaskList.begin(), _player->dailyTaskList.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void PlayerMgr::SortAchTasks() {
  auto key = [this](const std::shared_ptr<AchievementTaskData>& t) {
    auto row = AchRow(*t);
    // Finished tasks waiting for their reward come first, then unfinished ones, then those already
    // rewarded.
    return std::make_tuple(t->isReward, !t->isFinish, row ? row->questType : INT32_MAX,
                           row ? row->id : INT32_MAX);
  };
  std::stable_sort(_player->achievementTaskList.begin(), _player->achievementTaskList.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void PlayerMgr::OnTaskGainReward_Daily() {
  // The reward flags are part of the sort key, so the order has to be renewed after a payout.
  SortDailyTasks();
}

// A second call for the same tier finds the next tier listed and adds no copy.
void PlayerMgr::OnTaskGainReward_Ach(const AchievementTaskData& data) {
  auto row = _tables->quests ? _tables->quests->GetAchConfigById(data.taskConfigId) : nullptr;
  // Null at the end of a chain or when the task's row is gone; then the list is only sorted again.
  auto next = row ? _tables->quests->GetRefthAchConfig(row) : nullptr;
  auto& list = _player->achievementTaskList;
  if (next &&
      std::none_of(list.begin(), list.end(), [&](const auto& t) { return t->taskConfigId == next->id; })) {
    const int rows = static_cast<int>(_player->starRankingDatas.size());
    auto task = std::make_shared<AchievementTaskData>();
    task->taskConfigId = next->id;
    // Progress carries over from tier to tier, so a goal already passed starts out finished: for a
    // counted type, 30 done against a next goal of 25.
    task->curNum = data.curNum;
    task->isFinish = static_cast<QuestType>(next->questType) == QuestType::RankRise
                         ? next->questNum < rows - data.curNum
                         : data.curNum >= next->questNum;
    list.push_back(task);
  }
  SortAchTasks();
}

void PlayerMgr::GrantTaskReward(const QuestConfig& row) {
  const Long2 amount(row.rewardNum);
  switch (static_cast<RewardType>(row.rewardType)) {
    case RewardType::money:
      // Goes through AddMoney and so takes the income factor: a reward of 100 with _moneyAdd at
      // 0.5 pays 150. The other currencies are paid as written.
      AddCoin(CoinType::money, amount);
      break;
    case RewardType::diamond:
      AddCoin(CoinType::diamond, amount);
      break;
    case RewardType::suiPian_skin:
      AddCoin(CoinType::suiPian_skin, amount);
      break;
    case RewardType::boom:
      AddProp(PropType::boom, row.rewardNum);
      break;
    case RewardType::batteryUpSpeed:
      AddProp(PropType::batteryUpSpeed, row.rewardNum);
      break;
    case RewardType::skillUpTime:
      AddProp(PropType::skillUpTime, row.rewardNum);
      break;
    case RewardType::incomeUp:
      AddProp(PropType::incomeUp, row.rewardNum);
      break;
    default:
      Foundation::LogUtility::LogWarning("PlayerMgr: task " + std::to_string(row.id) +
                                         " has an unknown reward type " + std::to_string(row.rewardType));
      break;
  }
}

bool PlayerMgr::GainDailyTaskReward(DailyTaskData& task, bool again) {
  auto row = DailyRow(task);
  // A reference to the chosen flag, so the test and the assignment below work on the same one.
  bool& taken = again ? task.isAgainReward : task.isReward;
  // The second reward needs the first to be taken already. A refusal changes nothing and returns
  // false.
  if (!row || !task.isFinish || taken || (again && !task.isReward)) return false;
  // Marked before the payout, which raises events: a handler that asks again finds the reward
  // taken. The sort afterwards needs the flag too.
  taken = true;
  GrantTaskReward(*row);
  OnTaskGainReward_Daily();
  return true;
}

bool PlayerMgr::GainAchTaskReward(AchievementTaskData& task) {
  auto row = AchRow(task);
  if (!row || !task.isFinish || task.isReward) return false;
  // Set before the payout for the same reason as with daily tasks, and before the next tier is
  // added, so that the sort there moves this task to the end.
  task.isReward = true;
  GrantTaskReward(*row);
  OnTaskGainReward_Ach(task);
  return true;
}

// Also counts a second reward still open, so it stays true for a finished task whose first reward
// was taken.
bool PlayerMgr::IsHaveDailyTaskReward() const {
  const auto& list = _player->dailyTaskList;
  return std::any_of(list.begin(), list.end(),
                     [](const auto& t) { return t->isFinish && (!t->isReward || !t->isAgainReward); });
}

bool PlayerMgr::IsHaveAchTaskReward() const {
  const auto& list = _player->achievementTaskList;
  return std::any_of(list.begin(), list.end(), [](const auto& t) { return t->isFinish && !t->isReward; });
}

// Unlike IsHaveDailyTaskReward, this ignores the second daily reward: a finished daily task with
// only its first reward taken does not count here.
bool PlayerMgr::IsHaveTaskReward() const {
  const auto& list = _player->dailyTaskList;
  return IsHaveAchTaskReward() ||
         std::any_of(list.begin(), list.end(), [](const auto& t) { return t->isFinish && !t->isReward; });
}
