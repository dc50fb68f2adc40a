/*
 * Loads the leaderboard bands, finds the band for a level and generates bots from the bands. File
 * order matters to both uses: the lookup takes the first match, and earlier bands use up the
 * shared bot limit first.
 */
#include "data/tables/RankingConfigMgr.h"

#include <fmt/format.h>

#include "core/LogUtility.h"
#include "data/tables/Files.h"
#include "data/tables/GuardedRead.h"
#include "data/tables/TableRandom.h"

void RankingConfigMgr::ReadFile() {
  const std::string& path = Files::Get().rankingConfig;
  GuardedRead(path, "", [&] { rankingConfigs = ReadRows<RankingConfig>(path); });
}

std::shared_ptr<RankingConfig> RankingConfigMgr::GetRankingConfigByLv(float lv) const {
  for (const auto& band : rankingConfigs)
    if (band->downSection <= lv && lv <= band->upSection) return band;
  // An open-ended band such as 500..0 cannot pass the range test, so as the last row it is reached
  // through this fallback.
  if (!rankingConfigs.empty()) return rankingConfigs.back();
  Foundation::LogUtility::LogError(fmt::format("没有等级{}的配置", lv));
  return nullptr;
}

std::vector<RankingConfigMgr::Bot> RankingConfigMgr::GetRankingListName(
    const std::function<PlayerNameCountry()>& drawName) const {
  std::vector<Bot> bots;
  for (const auto& band : rankingConfigs) {
    const int top = band->upSection > band->downSection ? band->upSection : 2147483647;
    for (int i = 0; i < band->count && bots.size() < std::size_t(RankingConfig::kMaxBots); ++i) {
      Bot bot{drawName(), 0};
      // The upper end is excluded, so a band 1..10 draws 1 to 9.
      bot.num = static_cast<float>(TableRandom::Range(band->downSection, top));
      bots.push_back(bot);
    }
  }
  return bots;
}
