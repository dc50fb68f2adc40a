#pragma once
// One air vehicle, in build order.
#include <string>

#include "core/RecordReader.h"

struct AirVehicleConfig {
  int id = 0;
  std::string spriteName;
  std::string moneyAdd;    // amount text: coins per 300 s
  std::string diamondAdd;  // amount text: diamonds per hour
  int pieceCount = 0;

  static AirVehicleConfig Read(RecordReader& r) {
    AirVehicleConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("spriteName", spriteName);
    r.read("moneyAdd", moneyAdd);
    r.read("diamondAdd", diamondAdd);
    r.read("pieceCount", pieceCount);
  }
};
