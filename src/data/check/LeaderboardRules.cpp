// Leaderboard bands, their unlocked cannons, and the bot names.
#include "data/check/TableRules.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/EnumTable.h"

namespace datacheck {

// Sums the bots over the bands while checking each band by itself, then holds the total against
// both limits once the loop is done.
void CheckLeaderboard(DataCheck& c) {
  const std::string table = c.Path("RankingConfig");
  // If the Ball table could not be read, only the form of an unlock entry is checked, not whether
  // its level exists.
  const bool ballsRead = c.Loaded(c.Path("Ball", true));
  std::int64_t bots = 0;
  for (std::size_t i = 0; i < c.ranking.size(); ++i) {
    const RankingConfig& band = *c.ranking[i];
    // The sum is 64 bits wide, so large counts in several bands cannot wrap round and slip under
    // the upper limit.
    bots += band.count;
    if (band.count < 0) c.Issue(table, static_cast<int>(i), "count", "must not be negative");
    if (band.upSection <= band.downSection)
      c.Issue(table, static_cast<int>(i), "upSection", "bands must be closed (upSection above downSection)");
    for (const std::string& item : Split(band.unlockBall, ';')) {
      // An entry is a kind name, a dash and a level. Without a dash both parts stay empty and the
      // entry is reported.
      auto dash = item.find('-');
      auto kind = dash == std::string::npos ? std::nullopt : EnumFromName<BallType>(item.substr(0, dash));
      const std::string lv = dash == std::string::npos ? "" : item.substr(dash + 1);
      // The order matters: the kind must be known and the level an integer before either is used
      // in the lookup.
      if (!kind || !IsInteger(lv) || (ballsRead && !c.HasBallLevel(static_cast<int>(*kind), std::stoi(lv))))
        c.Issue(table, static_cast<int>(i), "unlockBall", "\"" + item + "\" names no cannon row");
    }
  }
  if (c.Loaded(table) && bots < 6)
    c.Issue(table, -1, "count", fmt::format("needs at least 6 bots, has {}", bots));
  if (bots > RankingConfig::kMaxBots)
    c.Issue(table, -1, "count",
            fmt::format("has {} bots, more than the {} a board takes", bots, RankingConfig::kMaxBots));
  c.RequireRows(c.Path("RandomNameInfo"), c.names.size(), 1);
  c.CheckUnique(c.Path("RandomNameInfo"), c.names, "Id", [](const RandomNameInfo& n) { return n.Id; });
}

}  // namespace datacheck
