// Skills: levels per kind, one table per kind, boss skill ids and cool times.
#include "data/check/TableRules.h"

#include <map>
#include <string>

namespace datacheck {

void CheckSkills(DataCheck& c) {
  // All three skill tables hold the same row type, so one function gives the kind for each of
  // them.
  auto kind = [](const SkillConfig& s) { return static_cast<int>(s.type); };
  c.CheckLevelsPerKind(c.Path("SkillConfig"), c.skills, kind, 1);
  c.CheckLevelsPerKind(c.Path("NewBornSkillConfig"), c.newBornSkills, kind, 1);
  c.CheckLevelsPerKind(c.Path("IAPSkillConfig"), c.iapSkills, kind, 1);
  c.RequireRows(c.Path("SkillConfig"), c.skills.size(), 1);
  // Maps each skill kind to the table that named it first.
  std::map<SkillType, std::string> owner;
  auto claim = [&](const auto& rows, const std::string& table) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // try_emplace leaves an existing owner in place. Further rows in the same table pass, since
      // a kind has a row per level; a row of that kind in another table is reported.
      auto [it, isNew] = owner.try_emplace(rows[i]->type, table);
      if (!isNew && it->second != table)
        c.Issue(table, static_cast<int>(i), "type", "the kind is already in " + it->second);
    }
  };
  // The order decides the blame: a kind in both SkillConfig and IAPSkillConfig is reported on the
  // IAPSkillConfig row.
  claim(c.skills, c.Path("SkillConfig"));
  claim(c.newBornSkills, c.Path("NewBornSkillConfig"));
  claim(c.iapSkills, c.Path("IAPSkillConfig"));
  const std::string table = c.Path("BossSkillConfig");
  c.RequireRows(table, c.bossSkills.size(), 1);
  c.CheckUnique(table, c.bossSkills, "skillId", [](const BossSkillConfig& b) { return b.skillId; });
  for (std::size_t i = 0; i < c.bossSkills.size(); ++i) {
    const float cool = c.bossSkills[i]->coolTime;
    // Exactly -1 is the one value allowed below 1 s; 0, 0.5 and -2 are all reported.
    if (cool != -1.0f && cool < 1.0f)
      c.Issue(table, static_cast<int>(i), "coolTime", "must be -1 or at least 1 s");
    // Stones take otherInfo hits, cut to an integer: below one they break at the first.
    if (c.bossSkills[i]->skillType == BossSkillType::line && c.bossSkills[i]->otherInfo < 1.0f)
      c.Issue(table, static_cast<int>(i), "otherInfo", "a line's stones need at least 1 hit");
  }
}

}  // namespace datacheck
