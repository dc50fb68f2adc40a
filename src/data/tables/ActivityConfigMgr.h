#pragma once
// The timed boss-challenge activities, their tuning steps, reward thresholds, rank and power bands.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/tables/ActivityConfig.h"
#include "data/tables/ActivityParaConfig.h"
#include "data/tables/ActivityPowerConfig.h"
#include "data/tables/ActivityRankingConfig.h"
#include "data/tables/ActivityRewardConfig.h"
#include "data/tables/ConfigManager.h"

class ActivityConfigMgr : public TableManager<ActivityConfigMgr> {
 public:
  std::vector<std::shared_ptr<ActivityConfig>> activityConfigs;
  std::map<int, std::vector<std::shared_ptr<ActivityParaConfig>>> activityParas;
  std::map<int, std::vector<std::shared_ptr<ActivityRewardConfig>>> activityRewards;
  std::vector<std::shared_ptr<ActivityRankingConfig>> activityRankConfigs;
  std::vector<std::shared_ptr<ActivityPowerConfig>> activityPowerConfigs;

  const std::vector<std::shared_ptr<ActivityConfig>>& ActivityConfigs() const { return activityConfigs; }
  std::shared_ptr<ActivityConfig> GetActivityConfigById(int activityId) const;
  // The last step in file order with killCount <= killNum.
  std::shared_ptr<ActivityParaConfig> GetActivityParaByIdKillCount(int activityId, int killNum) const;
  std::shared_ptr<ActivityRewardConfig> GetRewardByIdProgress(int activityId, int progress) const;
  std::shared_ptr<ActivityRewardConfig> GetNextRewardByIdProgress(int activityId, int progress) const;
  // A rank drawn from the band of exactly killNum kills; -1 without one.
  int GetActivityRank(int killNum) const;
  // pveLv -1 stands for the player's current level.
  std::shared_ptr<ActivityPowerConfig> GetActivityPowerConfigByLv(int pveLv, int playerLevel) const;
  int GetPowerByLv(int pveLv, int playerLevel) const;
  float GetFireCDByLv(int pveLv, int playerLevel) const;
  // Open from 00:00 of the start day until 00:00 of the end day (UTC); "-1" as start is always open.
  bool IsTermActivity(int activityId, std::chrono::system_clock::time_point now) const;

  // "y,m,d" at 00:00 UTC; nullopt unless three numbers that form a real date.
  static std::optional<std::chrono::sys_days> ParseDateText(std::string_view text);

 protected:
  void ReadFile() override;
};
