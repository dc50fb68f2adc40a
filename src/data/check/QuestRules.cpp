// Daily and achievement tasks: ids, activities named, reward kinds, rising targets.
#include "data/check/TableRules.h"

#include <map>
#include <set>
#include <string>

namespace datacheck {

void CheckQuests(DataCheck& c) {
  std::set<int> activityIds;
  for (const auto& a : c.activities) activityIds.insert(a->id);
  const bool activitiesRead = c.Loaded(c.Path("ActivityConfig"));
  // Both task tables go through this one lambda. `lastTarget` is created inside it, so the targets
  // of the daily tasks do not affect those of the achievements.
  auto check = [&](const auto& rows, const std::string& table) {
    c.CheckUnique(table, rows, "id", [](const QuestConfig& q) { return q.id; });
    std::map<int, int> lastTarget;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const QuestConfig& q = *rows[i];
      // The activity id matters only on rows marked as activity tasks; on other rows it may hold
      // anything.
      if (q.isActivityTask && activitiesRead && !activityIds.contains(q.activityId))
        c.Issue(table, static_cast<int>(i), "activityId", fmt::format("no activity {}", q.activityId));
      if (q.rewardType < 1 || q.rewardType > 7 || q.rewardType == 6)
        c.Issue(table, static_cast<int>(i), "rewardType", "must be 1 to 5 or 7");
      // Rows of different quest types may be mixed, as each type keeps its own last target. For
      // one type, targets 5, 10, 10 report the third row.
      auto [it, isNew] = lastTarget.try_emplace(q.questType, q.questNum);
      if (!isNew && q.questNum <= it->second)
        c.Issue(table, static_cast<int>(i), "questNum", "targets of one quest type must rise");
      // The target is stored even after a fault, so 10, 5, 7 reports only the 5; the 7 is compared
      // with 5 and passes.
      it->second = q.questNum;
    }
  };
  c.RequireRows(c.Path("DailyQuestConfig", true), c.daily.size(), 1);
  c.RequireRows(c.Path("AchievementQuestConfig", true), c.achievements.size(), 1);
  check(c.daily, c.Path("DailyQuestConfig", true));
  check(c.achievements, c.Path("AchievementQuestConfig", true));
}

}  // namespace datacheck
