#pragma once
// Daily tasks and achievement chains (the rows of one quest type are the steps of one chain).
#include <memory>
#include <vector>

#include "data/tables/AchievementQuestConfig.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/DailyQuestConfig.h"

class QuestConfigTaskMgr : public TableManager<QuestConfigTaskMgr> {
 public:
  using Daily = std::shared_ptr<DailyQuestConfig>;
  using Achievement = std::shared_ptr<AchievementQuestConfig>;

  std::vector<Daily> dailyQuestConfigs;
  std::vector<Achievement> achievementQuestConfigs;
  // Quest types in order of first appearance, each with its rows in file order.
  std::vector<std::pair<int, std::vector<Achievement>>> achConfigDict;

  // The first `count` rows (-1: all), larger questType first; rows of one type keep file order.
  std::vector<Daily> GetDailyTaskList(int count) const;
  std::vector<Achievement> GetAchievementTaskList(int count) const;
  Achievement GetRefthAchConfig(const Achievement& config) const;
  Daily GetDailyConfigById(int id) const;
  Achievement GetAchConfigById(int id) const;

 protected:
  void ReadFile() override;

 private:
  const std::vector<Achievement>* ChainOf(int questType) const;
};
