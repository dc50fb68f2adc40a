// Levels and activity levels: ids, skills given, boss skills and amounts.
#include "data/check/TableRules.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace datacheck {

namespace {

// Serves both the level table and the activity table; `table` and `row` just say where an issue
// belongs. The caller gathers `bossIds` once, so the rows do not search the boss skills again.
void CheckMapRow(DataCheck& c, const std::string& table, int row, const Map& map,
                 const std::set<int>& bossIds) {
  // The limit itself is refused: 0.5 + 0.25 passes, while 0.5 + 0.5 gives 1 and is reported.
  if (map.cutMax + map.eraseMul >= 1.0f)
    c.Issue(table, row, "cutMax", "cutMax + eraseMul must stay below 1, or erases shrink to nothing");
  if (map.skillType != SkillType::none && c.Loaded(c.Path("SkillConfig")) &&
      !c.HasSkillLevelOne(map.skillType))
    c.Issue(table, row, "skillType",
            fmt::format("skill {} has no level-1 skill row", static_cast<int>(map.skillType)));
  // Each price text is paired with its field name, so an issue can say which one is wrong. The
  // first entry spells out std::pair because the list's element type is deduced from it; the bare
  // braces after it then convert.
  for (auto [field, text] : {std::pair{"erasePrice", &map.erasePrice},
                             {"moneyReward", &map.moneyReward},
                             {"diamondReward", &map.diamondReward},
                             {"shopAdsMoney", &map.shopAdsMoney},
                             {"shopOneMoney", &map.shopOneMoney},
                             {"shopTwoMoney", &map.shopTwoMoney}})
    c.CheckAmount(table, row, field, *text);
  const bool boss = map.mapType == MapType::boss;
  // The two flags being equal is wrong both ways: a boss level with an empty list, or another
  // level with a filled one.
  if (boss == map.bossSkillIds.empty())
    c.Issue(table, row, "bossSkillIds",
            boss ? "a boss level needs boss skills" : "only boss levels have boss skills");
  std::set<int> seen;
  // Empty text gives no pieces at all, so a boss level without skills is reported once, by the
  // check above.
  for (const std::string& piece :
       map.bossSkillIds.empty() ? std::vector<std::string>{} : Split(map.bossSkillIds, ',')) {
    // The integer test comes first because the later branches convert the piece. An id that is not
    // found never enters `seen`, so repeating it gives the same "no boss skill" issue again. With
    // known ids, "7,7" reports the second 7 as named twice.
    if (!IsInteger(piece)) {
      c.Issue(table, row, "bossSkillIds", "\"" + piece + "\" is not a boss skill id");
    } else if (c.Loaded(c.Path("BossSkillConfig")) && !bossIds.contains(std::stoi(piece))) {
      c.Issue(table, row, "bossSkillIds", "no boss skill " + piece);
    } else if (!seen.insert(std::stoi(piece)).second) {
      c.Issue(table, row, "bossSkillIds", "boss skill " + piece + " is named twice");
    }
  }
}

}  // namespace

void CheckLevels(DataCheck& c) {
  const std::string table = c.Path("Map", true);
  c.RequireRows(table, c.maps.size(), 1);
  c.CheckRunsFromOne(table, c.maps, "id", [](const Map& m) { return m.id; });
  std::set<int> bossIds;
  for (const auto& boss : c.bossSkills) bossIds.insert(boss->skillId);
  for (std::size_t i = 0; i < c.maps.size(); ++i)
    CheckMapRow(c, table, static_cast<int>(i), *c.maps[i], bossIds);
  // The first and last rows exist only in a filled table; an empty one is left to RequireRows
  // above.
  if (!c.maps.empty()) {
    if (c.maps.front()->skillType == SkillType::none)
      c.Issue(table, 0, "skillType", "the first level must give a skill");
    if (c.maps.back()->mapType != MapType::boss)
      c.Issue(table, static_cast<int>(c.maps.size()) - 1, "mapType", "the last level must be a boss level");
  }
  const std::string activityTable = c.Path("ActivityMap");
  c.RequireRows(activityTable, c.activityMaps.size(), 1);
  // Activity ids need only be unique. They may have gaps, and the rules on the first and last
  // level do not apply to them.
  c.CheckUnique(activityTable, c.activityMaps, "id", [](const ActivityMap& m) { return m.id; });
  for (std::size_t i = 0; i < c.activityMaps.size(); ++i)
    CheckMapRow(c, activityTable, static_cast<int>(i), *c.activityMaps[i], bossIds);
}

}  // namespace datacheck
