#pragma once
// Offline income settings (row 0 is used).
#include <string>

#include "core/RecordReader.h"

struct IncomeConfig {
  int id = 0;
  int offlineAdMul = 0;
  int offlineMinTime = 0;       // seconds
  int offlineMaxTime = 0;       // seconds
  std::string trunRewardTimes;  // reward wheel multipliers joined by ","

  static IncomeConfig Read(RecordReader& r) {
    IncomeConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("offlineAdMul", offlineAdMul);
    r.read("offlineMinTime", offlineMinTime);
    r.read("offlineMaxTime", offlineMaxTime);
    r.read("trunRewardTimes", trunRewardTimes);
  }
};
