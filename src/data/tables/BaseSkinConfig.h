#pragma once
// The common shape of the skin rows.
#include <string>

#include "core/RecordReader.h"

struct BaseSkinConfig {
  virtual ~BaseSkinConfig() = default;

  int id = 0;      // row id within its table (cannon skins: within the kind)
  int skinId = 0;  // the number shop goods name
  int nameId = 0;
  std::string icon;    // sprite under "Textures/SkinWindow/"
  int activityId = 0;  // -1 for none

  static BaseSkinConfig Read(RecordReader& r) {
    BaseSkinConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("skinId", skinId);
    r.read("nameId", nameId);
    r.read("icon", icon);
    r.read("activityId", activityId);
  }
};
