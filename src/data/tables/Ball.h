#pragma once
// One cannon kind at one level. Level 1 holds the unlock price.
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct Ball {
  BallType type = BallType::none;
  int lv = 0;
  std::string icon;  // sprite under "Textures/Decks/"
  float speed = 0;
  int ballCount = 0;
  int radius = 0;
  float duration = 0;
  float cd = 0;       // firing cooldown in seconds
  std::string price;  // amount text
  CoinType coinType = CoinType::money;
  int nameId = 0;
  float fxScale = 0;
  UpBallCondition upBallCondition = UpBallCondition::None;
  int conditionParam1 = 0;  // 0 means no condition
  int conditionParam2 = 0;
  UpBallType upBallAtt1 = UpBallType::cd;
  UpBallType upBallAtt2 = UpBallType::cd;
  float fireLength = 0;  // beam length of the turn cannon

  static Ball Read(RecordReader& r) {
    Ball row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("type", type);
    r.read("lv", lv);
    r.read("icon", icon);
    r.read("speed", speed);
    r.read("ballCount", ballCount);
    r.read("radius", radius);
    r.read("duration", duration);
    r.read("cd", cd);
    r.read("price", price);
    r.read("coinType", coinType);
    r.read("nameId", nameId);
    r.read("fxScale", fxScale);
    r.read("upBallCondition", upBallCondition);
    r.read("conditionParam1", conditionParam1);
    r.read("conditionParam2", conditionParam2);
    r.read("upBallAtt1", upBallAtt1);
    r.read("upBallAtt2", upBallAtt2);
    r.read("fireLength", fireLength);
  }
};
