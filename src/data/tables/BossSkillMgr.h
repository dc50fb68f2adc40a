#pragma once
// Boss skills by id. The rows are shared and their coolRemain is the one field written at run time.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "data/tables/BossSkillConfig.h"
#include "data/tables/ConfigManager.h"

class BossSkillMgr : public TableManager<BossSkillMgr> {
 public:
  std::unordered_map<int, std::shared_ptr<BossSkillConfig>> configDict;

  std::shared_ptr<BossSkillConfig> GetConfig(int skillId) const;
  // A text that is not a whole decimal integer finds nothing.
  std::shared_ptr<BossSkillConfig> GetConfig(std::string_view skillId) const;

 protected:
  void ReadFile() override;
};
