#pragma once
// One prop offer.
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct PropConfig {
  int id = 0;
  PropType type = PropType::none;
  std::string icon;    // sprite under "Textures/propIcon/"
  std::string nameId;  // text ids "a,b"
  std::string price;   // amount text: diamond price
  float duration = 0;
  float operand = 0;  // effect value handed to the prop controller
  float fxScale = 0;
  BuyPropType buyPropType = BuyPropType::none;
  int tipId = 0;

  static PropConfig Read(RecordReader& r) {
    PropConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("type", type);
    r.read("icon", icon);
    r.read("nameId", nameId);
    r.read("price", price);
    r.read("duration", duration);
    r.read("operand", operand);
    r.read("fxScale", fxScale);
    r.read("buyPropType", buyPropType);
    r.read("tipId", tipId);
  }
};
