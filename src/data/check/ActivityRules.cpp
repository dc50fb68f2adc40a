// Activities: levels, skins, dates, limits, steps and reward thresholds; rank and power bands.
#include "data/check/TableRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables/ActivityConfigMgr.h"

namespace datacheck {

namespace {

// What the activity rows name, gathered once: each activity's check is then a few lookups. A table that
// could not be read is not checked against.
struct ActivityRefs {
  // The flags tell an unread table from one with no rows: when a flag is false the matching set is
  // empty, and testing ids against it would report every activity.
  bool levelsRead = false;
  bool skinsRead = false;
  bool stepsRead = false;
  std::set<int> levels;
  std::set<int> skins;
  std::set<int> startSteps;                         // activities with a step at 0 kills
  std::map<int, std::vector<std::size_t>> rewards;  // reward rows by activity, in file order
};

// Called once, before the activity loop, so that checking an activity costs a few lookups rather
// than scans of the referenced tables.
ActivityRefs GatherRefs(const DataCheck& c) {
  ActivityRefs refs;
  refs.levelsRead = c.Loaded(c.Path("ActivityMap"));
  refs.skinsRead = c.Loaded(c.Path("UISkinConfig"));
  refs.stepsRead = c.Loaded(c.Path("ActivityParaConfig"));
  for (const auto& m : c.activityMaps) refs.levels.insert(m->id);
  for (const auto& s : c.uiSkins) refs.skins.insert(s->id);
  for (const auto& p : c.paras)
    if (p->killCount == 0) refs.startSteps.insert(p->activityId);
  // Stores row positions instead of the rows, because an issue about a reward has to name its row.
  // Rewards at rows 0 and 3 for activity 7 give {0, 3}.
  for (std::size_t i = 0; i < c.rewards.size(); ++i) refs.rewards[c.rewards[i]->activityId].push_back(i);
  return refs;
}

void CheckActivity(DataCheck& c, const ActivityRefs& refs, const std::string& table, int row,
                   const ActivityConfig& a) {
  if (refs.levelsRead && !refs.levels.contains(a.mapId))
    c.Issue(table, row, "mapId", fmt::format("no activity level {}", a.mapId));
  if (refs.skinsRead && !refs.skins.contains(a.skinId))
    c.Issue(table, row, "skinId", fmt::format("no interface skin {}", a.skinId));
  // A start of "-1" is accepted without being a date; the end has no such exemption.
  if (a.startTime != "-1" && !ActivityConfigMgr::ParseDateText(a.startTime))
    c.Issue(table, row, "startTime", "\"" + a.startTime + "\" is not a date \"y,m,d\"");
  if (!ActivityConfigMgr::ParseDateText(a.endTime))
    c.Issue(table, row, "endTime", "\"" + a.endTime + "\" is not a date \"y,m,d\"");
  if (a.challengeCount < 1) c.Issue(table, row, "challengeCount", "must be at least 1");
  if (a.challengeTime < 10) c.Issue(table, row, "challengeTime", "must be at least 10 s");
  if (!RewardList(a.rewardNum))
    c.Issue(table, row, "rewardNum", "\"" + a.rewardNum + "\" is not a reward list");
  // A missing step has no row to point at, so the issue is filed on the step table as a whole with
  // row -1.
  if (refs.stepsRead && !refs.startSteps.contains(a.id))
    c.Issue(c.Path("ActivityParaConfig"), -1, "killCount",
            fmt::format("activity {} has no step at 0 kills", a.id));
  std::vector<int> thresholds;
  // An activity without reward rows keeps an empty threshold list, which the size test below
  // reports.
  if (auto own = refs.rewards.find(a.id); own != refs.rewards.end()) {
    for (std::size_t i : own->second) {
      thresholds.push_back(c.rewards[i]->progress);
      if (!RewardList(c.rewards[i]->reward))
        c.Issue(c.Path("ActivityRewardConfig"), static_cast<int>(i), "reward",
                "\"" + c.rewards[i]->reward + "\" is not a reward list");
    }
  }
  // greater_equal makes adjacent_find stop at the first pair that falls or repeats: 0, 5, 9 is
  // rising, while 0, 5, 5 is not.
  const bool rising =
      std::adjacent_find(thresholds.begin(), thresholds.end(), std::greater_equal<>()) == thresholds.end();
  // The size test must come before front(), which is undefined on an empty vector. An unread
  // reward table is skipped, since it would fail for every activity.
  if (c.Loaded(c.Path("ActivityRewardConfig")) &&
      (thresholds.size() < 2 || thresholds.front() != 0 || !rising))
    c.Issue(c.Path("ActivityRewardConfig"), -1, "progress",
            fmt::format("activity {} needs 2 or more thresholds from 0, strictly rising", a.id));
}

}  // namespace

void CheckActivities(DataCheck& c) {
  const std::string table = c.Path("ActivityConfig");
  c.RequireRows(table, c.activities.size(), 1);
  c.CheckUnique(table, c.activities, "id", [](const ActivityConfig& a) { return a.id; });
  const ActivityRefs refs = GatherRefs(c);
  for (std::size_t i = 0; i < c.activities.size(); ++i)
    CheckActivity(c, refs, table, static_cast<int>(i), *c.activities[i]);
  const std::string rankTable = c.Path("ActivityRankingConfig");
  c.CheckUnique(rankTable, c.ranks, "killNum", [](const ActivityRankingConfig& r) { return r.killNum; });
  // The downSection end is excluded, so up 1 and down 4 give ranks 1 to 3, and equal ends would
  // leave nothing to draw.
  for (std::size_t i = 0; i < c.ranks.size(); ++i)
    if (c.ranks[i]->upSection >= c.ranks[i]->downSection)
      c.Issue(rankTable, static_cast<int>(i), "upSection",
              "must be below downSection (ranks are drawn from [up, down))");
  const std::string powerTable = c.Path("ActivityPowerConfig");
  c.RequireRows(powerTable, c.activityPowers.size(), 1);
  for (std::size_t i = 0; i < c.activityPowers.size(); ++i) {
    // Here downSection is the lower end, the reverse of the rank table, and equal ends pass.
    if (c.activityPowers[i]->downSection > c.activityPowers[i]->upSection)
      c.Issue(powerTable, static_cast<int>(i), "upSection", "must not be below downSection");
    if (c.activityPowers[i]->fireCd <= 0)
      c.Issue(powerTable, static_cast<int>(i), "fireCd", "must be above 0");
  }
}

}  // namespace datacheck
