#pragma once
// The row of the daily and achievement task tables. questType and rewardType hold QuestType and RewardType
// numbers.
#include "core/RecordReader.h"

struct QuestConfig {
  virtual ~QuestConfig() = default;

  int id = 0;
  int questType = 0;
  int questNum = 0;  // target count
  int rewardType = 0;
  int rewardNum = 0;
  int questName = 0;
  int questContent = 0;
  int jumpto = 0;
  bool isActivityTask = false;
  int activityId = 0;

  static QuestConfig Read(RecordReader& r) {
    QuestConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("questType", questType);
    r.read("questNum", questNum);
    r.read("rewardType", rewardType);
    r.read("rewardNum", rewardNum);
    r.read("questName", questName);
    r.read("questContent", questContent);
    r.read("jumpto", jumpto);
    r.read("isActivityTask", isActivityTask);
    r.read("activityId", activityId);
  }
};
