#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/PlayerNameCountry.h"
#include "data/tables/RankingConfig.h"

class RankingConfigMgr : public TableManager<RankingConfigMgr> {
 public:
  std::vector<std::shared_ptr<RankingConfig>> rankingConfigs;

  const std::vector<std::shared_ptr<RankingConfig>>& RankingConfigs() const { return rankingConfigs; }
  // The first band holding lv (both ends included), else the last band; null on an empty table.
  std::shared_ptr<RankingConfig> GetRankingConfigByLv(float lv) const;

  // One generated bot of the leaderboard; the player record turns these into its ranking rows.
  struct Bot {
    PlayerNameCountry name;
    float num = 0;  // level score drawn from the band
  };
  // `count` bots per band in band order, RankingConfig::kMaxBots in all at most; a band whose upSection is
  // not above downSection draws up to 2147483647 (excluded). Names come from `drawName` (the name table's
  // draw with no exclusions).
  std::vector<Bot> GetRankingListName(const std::function<PlayerNameCountry()>& drawName) const;

 protected:
  void ReadFile() override;
};
