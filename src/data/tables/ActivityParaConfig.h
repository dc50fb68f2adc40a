#pragma once
// Activity tuning from a kill count of the current run on.
#include "core/RecordReader.h"

struct ActivityParaConfig {
  int id = 0;
  int activityId = 0;
  int killCount = 0;
  float zoomCoe = 0;  // multiplier of the shots' power
  int addPro = 0;     // progress added per boss kill

  static ActivityParaConfig Read(RecordReader& r) {
    ActivityParaConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("activityId", activityId);
    r.read("killCount", killCount);
    r.read("zoomCoe", zoomCoe);
    r.read("addPro", addPro);
  }
};
