#pragma once
// One level of the level sequence. Amount fields are Long2 texts, converted at each use.
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct Map {
  virtual ~Map() = default;

  int id = 0;
  std::string aiInfo;
  std::string prefabName;  // template under "Prefabs/Maps/"
  std::string cellInfo;    // layer list "tex-scale-tint;..."
  std::string centerInfo;  // core image "tex-scale-tint"
  std::string haloColorHex;
  MapType mapType = MapType::none;
  std::string erasePrice;                 // amount text
  SkillType skillType = SkillType::none;  // unlocked on reaching this level
  float eraseMul = 0;
  int deckMaxLv = 0;
  float addlvMul = 0;
  float addMax = 0;
  float cutlvMul = 0;
  float cutMax = 0;
  std::string moneyReward;    // amount text
  std::string diamondReward;  // amount text
  std::string bossSkillIds;   // boss skill ids joined by ","; empty for none
  std::string skinBg;         // background under "Textures/Skin_Bg/"
  std::string shopAdsMoney;   // amount text
  std::string shopOneMoney;   // amount text
  std::string shopTwoMoney;   // amount text
  int airPieceCount = 0;

  static Map Read(RecordReader& r) {
    Map row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("aiInfo", aiInfo);
    r.read("prefabName", prefabName);
    r.read("cellInfo", cellInfo);
    r.read("centerInfo", centerInfo);
    r.read("haloColorHex", haloColorHex);
    r.read("mapType", mapType);
    r.read("erasePrice", erasePrice);
    r.read("skillType", skillType);
    r.read("eraseMul", eraseMul);
    r.read("deckMaxLv", deckMaxLv);
    r.read("addlvMul", addlvMul);
    r.read("addMax", addMax);
    r.read("cutlvMul", cutlvMul);
    r.read("cutMax", cutMax);
    r.read("moneyReward", moneyReward);
    r.read("diamondReward", diamondReward);
    r.read("bossSkillIds", bossSkillIds);
    r.read("skinBg", skinBg);
    r.read("shopAdsMoney", shopAdsMoney);
    r.read("shopOneMoney", shopOneMoney);
    r.read("shopTwoMoney", shopTwoMoney);
    r.read("airPieceCount", airPieceCount);
  }
};
