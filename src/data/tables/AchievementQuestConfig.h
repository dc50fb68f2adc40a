#pragma once
// An achievement: the rows of one quest type form a chain.
#include "data/tables/QuestConfig.h"

struct AchievementQuestConfig : QuestConfig {
  static AchievementQuestConfig Read(RecordReader& r) {
    AchievementQuestConfig row;
    row.ReadFields(r);
    return row;
  }
};
