#pragma once
// One first-run guide step, in step order. id holds a GuideType number.
#include "core/RecordReader.h"

struct GuideConfig {
  int id = 0;
  int descId = 0;

  static GuideConfig Read(RecordReader& r) {
    GuideConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("descId", descId);
  }
};
