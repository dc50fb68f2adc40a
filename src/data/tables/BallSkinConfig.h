/*
 * Extends the common skin fields with the cannon kind and two icon names.
 */
#pragma once
// A skin of one cannon kind.
#include <string>

#include "data/tables/BaseSkinConfig.h"
#include "data/tables/GameEnums.h"

struct BallSkinConfig : BaseSkinConfig {
  BallType ballType = BallType::none;
  std::string icon_energy;
  std::string icon_bullet;  // not read

  static BallSkinConfig Read(RecordReader& r) {
    BallSkinConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    // Read calls only this ReadFields, so without this line the base's fields would keep their
    // defaults.
    BaseSkinConfig::ReadFields(r);
    r.read("ballType", ballType);
    r.read("icon_energy", icon_energy);
    r.read("icon_bullet", icon_bullet);
  }
};
