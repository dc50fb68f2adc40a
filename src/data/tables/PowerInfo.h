#pragma once
// One power line at one level. Row n holds the price of the upgrade n -> n+1.
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct PowerInfo {
  PowerType type = PowerType::none;
  int lv = 0;
  float num = 0;      // effect value at this level
  std::string price;  // amount text
  CoinType coinType = CoinType::money;
  int nameId = 0;

  static PowerInfo Read(RecordReader& r) {
    PowerInfo row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("type", type);
    r.read("lv", lv);
    r.read("num", num);
    r.read("price", price);
    r.read("coinType", coinType);
    r.read("nameId", nameId);
  }
};
