/*
 * Ties a progress value to a reward list. ActivityConfigMgr groups the rows by activityId and
 * scans them from the end, so progress should ascend within an activity.
 */
#pragma once
// An activity reward threshold.
#include <string>

#include "core/RecordReader.h"

struct ActivityRewardConfig {
  int id = 0;
  int activityId = 0;
  int progress = 0;
  std::string reward;  // reward list, values plain amounts

  static ActivityRewardConfig Read(RecordReader& r) {
    ActivityRewardConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("activityId", activityId);
    r.read("progress", progress);
    r.read("reward", reward);
  }
};
