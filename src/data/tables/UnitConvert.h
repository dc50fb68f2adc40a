#pragma once
// The display suffix of one group of three decimal digits.
#include <string>

#include "core/RecordReader.h"

struct UnitConvert {
  int x = 0;      // group number
  std::string y;  // suffix text

  static UnitConvert Read(RecordReader& r) {
    UnitConvert row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("x", x);
    r.read("y", y);
  }
};
