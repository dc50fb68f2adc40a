/*
 * Reads the ranking bands through GuardedRead and picks the band for a level.
 */
#include "data/RankingConfigMgr.h"

#include <fmt/format.h>

#include "core/LogUtility.h"
#include "data/Files.h"
#include "data/GuardedRead.h"

void RankingConfigMgr::ReadFile() {
  const std::string& path = Files::Get().rankingConfig;
  GuardedRead(path, "", [&] { rankingConfigs = ReadRows<RankingConfig>(path); });
}

std::shared_ptr<RankingConfig> RankingConfigMgr::GetRankingConfigByLv(float lv) const {
  for (const auto& band : rankingConfigs)
    if (band->downSection <= lv && lv <= band->upSection) return band;
  // A level below the first band also lands here: with bands 5-9 and 10-20, level 2 gets 10-20.
  if (!rankingConfigs.empty()) return rankingConfigs.back();
  Foundation::LogUtility::LogError(fmt::format("没有等级{}的配置", lv));
  return nullptr;
}
