#pragma once
#include <memory>
#include <vector>

#include "data/ConfigManager.h"
#include "data/RankingConfig.h"

class RankingConfigMgr : public TableManager<RankingConfigMgr> {
 public:
  std::vector<std::shared_ptr<RankingConfig>> rankingConfigs;

  const std::vector<std::shared_ptr<RankingConfig>>& RankingConfigs() const { return rankingConfigs; }
  // The first band holding lv (both ends included), else the last band; null on an empty table.
  std::shared_ptr<RankingConfig> GetRankingConfigByLv(float lv) const;

 protected:
  void ReadFile() override;
};
