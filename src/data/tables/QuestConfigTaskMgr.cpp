/*
 * Loads the daily and achievement tasks and groups the achievements into chains by quest type. The
 * task lists are copies of the row pointers, so sorting them leaves the loaded order intact.
 * GetAchievementTaskList gives the first step of each chain, and GetRefthAchConfig leads from one
 * step to the next.
 */
#include "data/tables/QuestConfigTaskMgr.h"

#include <algorithm>

#include "data/tables/Files.h"

namespace {

template <class T>
void SortByTypeDescending(std::vector<T>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const T& a, const T& b) { return a->questType > b->questType; });
}

}  // namespace

void QuestConfigTaskMgr::ReadFile() {
  const Files& files = Files::Get();
  dailyQuestConfigs = ReadRows<DailyQuestConfig>(files.dailyQuestConfig);
  achievementQuestConfigs = ReadRows<AchievementQuestConfig>(files.achievementQuestConfig);
  for (const auto& row : achievementQuestConfigs) {
    auto chain = std::find_if(achConfigDict.begin(), achConfigDict.end(),
                              [&](const auto& entry) { return entry.first == row->questType; });
    // insert may move the vector's storage, so the iterator it returns replaces the old one. The
    // row is pushed right after, so no chain stays empty and front() has a row to return.
    if (chain == achConfigDict.end()) chain = achConfigDict.insert(achConfigDict.end(), {row->questType, {}});
    chain->second.push_back(row);
  }
}

std::vector<QuestConfigTaskMgr::Daily> QuestConfigTaskMgr::GetDailyTaskList(int count) const {
  const int total = static_cast<int>(dailyQuestConfigs.size());
  if (count == -1) count = total;
  std::vector<Daily> list;
  // A count of 0, below -1 or above the total gives an empty list; it is not clamped. The cut
  // comes before the sort: types 1, 3, 2 with count 2 give 3, 1.
  if (count > 0 && count <= total) list.assign(dailyQuestConfigs.begin(), dailyQuestConfigs.begin() + count);
  SortByTypeDescending(list);
  return list;
}

// The count is ignored; the list has one entry per quest type.
std::vector<QuestConfigTaskMgr::Achievement> QuestConfigTaskMgr::GetAchievementTaskList(int) const {
  std::vector<Achievement> list;
  for (const auto& [type, chain] : achConfigDict) list.push_back(chain.front());
  SortByTypeDescending(list);
  return list;
}

const std::vector<QuestConfigTaskMgr::Achievement>* QuestConfigTaskMgr::ChainOf(int questType) const {
  for (const auto& [type, chain] : achConfigDict)
    if (type == questType) return &chain;
  return nullptr;
}

// Takes the first step in file order with a larger target, so the rows of a chain should be in
// rising order. Targets 10, 50, 100 lead from 50 to 100, and from 100 to null.
QuestConfigTaskMgr::Achievement QuestConfigTaskMgr::GetRefthAchConfig(const Achievement& config) const {
  if (!config) return nullptr;
  if (const auto* chain = ChainOf(config->questType))
    for (const auto& step : *chain)
      if (step->questNum > config->questNum) return step;
  return nullptr;
}

QuestConfigTaskMgr::Daily QuestConfigTaskMgr::GetDailyConfigById(int id) const {
  for (const auto& row : dailyQuestConfigs)
    if (row->id == id) return row;
  return nullptr;
}

QuestConfigTaskMgr::Achievement QuestConfigTaskMgr::GetAchConfigById(int id) const {
  for (const auto& row : achievementQuestConfigs)
    if (row->id == id) return row;
  return nullptr;
}
