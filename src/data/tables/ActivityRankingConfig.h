#pragma once
// Rank drawn for an exact kill count, from upSection (included) to downSection.
#include "core/RecordReader.h"

struct ActivityRankingConfig {
  int killNum = 0;
  int downSection = 0;
  int upSection = 0;

  static ActivityRankingConfig Read(RecordReader& r) {
    ActivityRankingConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("killNum", killNum);
    r.read("downSection", downSection);
    r.read("upSection", upSection);
  }
};
