#pragma once
// One boss skill. coolRemain is the one field written at run time (the countdown).
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct BossSkillConfig {
  int skillId = 0;
  BossSkillType skillType = BossSkillType::shield;
  std::string skillName;
  std::string desc;
  float coolTime = 0;      // -1 deploys once; otherwise the period in seconds
  std::string prefabName;  // template under "Prefabs/BossSkills/"
  bool inMap = false;
  float otherInfo = 0;  // meaning depends on the skill kind
  float coolRemain = 0;

  static BossSkillConfig Read(RecordReader& r) {
    BossSkillConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("skillId", skillId);
    r.read("skillType", skillType);
    r.read("skillName", skillName);
    r.read("desc", desc);
    r.read("coolTime", coolTime);
    r.read("prefabName", prefabName);
    r.read("inMap", inMap);
    r.read("otherInfo", otherInfo);
    r.read("coolRemain", coolRemain);
  }
};
