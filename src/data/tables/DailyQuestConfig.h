/*
 * Declares no fields of its own; Read fills the inherited ones and returns this type.
 */
#pragma once
// A daily task.
#include "data/tables/QuestConfig.h"

struct DailyQuestConfig : QuestConfig {
  static DailyQuestConfig Read(RecordReader& r) {
    DailyQuestConfig row;
    row.ReadFields(r);
    return row;
  }
};
