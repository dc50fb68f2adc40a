#pragma once
// One timed boss-challenge activity.
#include <string>

#include "core/RecordReader.h"
#include "data/tables/GameEnums.h"

struct ActivityConfig {
  int id = 0;
  ActivityType activityType = ActivityType::none;
  int nameId = 0;
  int descId = 0;
  std::string rewardNum;  // reward list shown on the card
  int challengeCount = 0;
  float challengeTime = 0;  // seconds of one run
  int mapId = 0;            // ActivityMap id
  std::string startTime;    // "y,m,d", or "-1" for always open
  std::string endTime;      // "y,m,d"; closes at
  bool isChangeSkin = false;
  int skinId = 0;  // UISkinConfig id
  std::string itemBg;
  std::string boxIcon;
  std::string descColor;  // "#RRGGBB"
  std::string titleBossIcon;

  static ActivityConfig Read(RecordReader& r) {
    ActivityConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("activityType", activityType);
    r.read("nameId", nameId);
    r.read("descId", descId);
    r.read("rewardNum", rewardNum);
    r.read("challengeCount", challengeCount);
    r.read("challengeTime", challengeTime);
    r.read("mapId", mapId);
    r.read("startTime", startTime);
    r.read("endTime", endTime);
    r.read("isChangeSkin", isChangeSkin);
    r.read("skinId", skinId);
    r.read("itemBg", itemBg);
    r.read("boxIcon", boxIcon);
    r.read("descColor", descColor);
    r.read("titleBossIcon", titleBossIcon);
  }
};
