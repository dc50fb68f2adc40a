/*
 * Adds no fields to BaseSkinConfig, only a Read returning its own type.
 */
#pragma once
// An interface skin.
#include "data/tables/BaseSkinConfig.h"

struct UISkinConfig : BaseSkinConfig {
  static UISkinConfig Read(RecordReader& r) {
    UISkinConfig row;
    row.ReadFields(r);
    return row;
  }
};
