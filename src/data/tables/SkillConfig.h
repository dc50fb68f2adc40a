#pragma once
// One special-shot skill at one level. Row n holds the price of the upgrade n -> n+1.
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct SkillConfig {
  virtual ~SkillConfig() = default;

  int id = 0;
  SkillType type = SkillType::none;
  int lv = 0;
  int nameId = 0;
  std::string prefabName;  // template under "Prefabs/Skills/"
  float speed = 0;
  float radius = 0;
  float cd = 0;
  std::string price;  // amount text
  CoinType coinType = CoinType::money;
  std::string icon;  // sprite under "Textures/skillIcon/"
  float fxScale = 0;

  static SkillConfig Read(RecordReader& r) {
    SkillConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("type", type);
    r.read("lv", lv);
    r.read("nameId", nameId);
    r.read("prefabName", prefabName);
    r.read("speed", speed);
    r.read("radius", radius);
    r.read("cd", cd);
    r.read("price", price);
    r.read("coinType", coinType);
    r.read("icon", icon);
    r.read("fxScale", fxScale);
  }
};
