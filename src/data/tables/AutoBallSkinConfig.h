#pragma once
// A skin of the automatic bomb.
#include "data/tables/BaseSkinConfig.h"

struct AutoBallSkinConfig : BaseSkinConfig {
  static AutoBallSkinConfig Read(RecordReader& r) {
    AutoBallSkinConfig row;
    row.ReadFields(r);
    return row;
  }
};
