#pragma once
// A skill sold in the store.
#include "data/tables/SkillConfig.h"

struct IAPSkillConfig : SkillConfig {
  static IAPSkillConfig Read(RecordReader& r) {
    IAPSkillConfig row;
    row.ReadFields(r);
    return row;
  }
};
