#pragma once
// A skill that unlocks with the level number, counting on through rebirths.
#include "data/tables/SkillConfig.h"

struct NewBornSkillConfig : SkillConfig {
  int unlockMapId = 0;

  static NewBornSkillConfig Read(RecordReader& r) {
    NewBornSkillConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    SkillConfig::ReadFields(r);
    r.read("unlockMapId", unlockMapId);
  }
};
