#pragma once
// A level of the boss-challenge activity; its id is named by ActivityConfig::mapId.
#include "data/tables/Map.h"

struct ActivityMap : Map {
  static ActivityMap Read(RecordReader& r) {
    ActivityMap row;
    row.ReadFields(r);
    return row;
  }
};
