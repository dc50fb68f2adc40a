#pragma once
// Player power in the activity by level band (both ends included).
#include "core/RecordReader.h"

struct ActivityPowerConfig {
  int id = 0;
  int power = 0;
  int downSection = 0;
  int upSection = 0;
  float fireCd = 0;  // automatic bomb cooldown in the activity run

  static ActivityPowerConfig Read(RecordReader& r) {
    ActivityPowerConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("power", power);
    r.read("downSection", downSection);
    r.read("upSection", upSection);
    r.read("fireCd", fireCd);
  }
};
