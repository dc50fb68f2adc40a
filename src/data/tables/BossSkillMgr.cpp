/*
 * Indexes the boss skill rows by id and answers lookups by number or by text; the text form parses
 * first and then goes through the numeric one. A miss logs an error and returns null, so callers
 * must check the pointer.
 */
#include "data/tables/BossSkillMgr.h"

#include <fmt/format.h>
#include <charconv>
#include <string>

#include "core/LogUtility.h"
#include "data/tables/Files.h"

void BossSkillMgr::ReadFile() {
  // The first row of a duplicated id is kept.
  for (const auto& row : ReadRows<BossSkillConfig>(Files::Get().bossSkillConfig))
    configDict.try_emplace(row->skillId, row);
}

std::shared_ptr<BossSkillConfig> BossSkillMgr::GetConfig(int skillId) const {
  auto it = configDict.find(skillId);
  if (it != configDict.end()) return it->second;
  Foundation::LogUtility::LogError(fmt::format("boss没有{}技能", skillId));
  return nullptr;
}

std::shared_ptr<BossSkillConfig> BossSkillMgr::GetConfig(std::string_view skillId) const {
  int id = 0;
  auto [end, error] = std::from_chars(skillId.data(), skillId.data() + skillId.size(), id);
  // from_chars may stop early without an error: "12a" yields 12 with end at the a, so the second
  // test refuses it.
  if (error != std::errc() || end != skillId.data() + skillId.size()) {
    Foundation::LogUtility::LogError(fmt::format("boss没有{}技能", skillId));
    return nullptr;
  }
  return GetConfig(id);
}
