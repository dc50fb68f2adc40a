/*
 * Copies one record of the settings table into a plain struct, each column going to the member of
 * the same name. Read builds a fresh row and leaves the filling to ReadFields, so a new setting
 * needs both a member with a default and a read line.
 */
#pragma once
// Common game settings (row 0 is used).
#include <string>

#include "core/RecordReader.h"

struct WexCommonUtil {
  int id = 0;
  int adsTime = 0;
  int firstRepuMapId = 0;
  int notInterLv = 0;
  float stopFuncTime = 0;
  int aimAtLv = 0;
  int firstGoodWinLv = 0;
  int secondGoodWinLv = 0;
  int showRemoveAdsLv = 0;
  float networkTime = 0;  // seconds between network checks
  bool isNeedNetwork = false;
  std::string boomDiamondNum;  // amount text: diamond price of a bomb

  static WexCommonUtil Read(RecordReader& r) {
    WexCommonUtil row;
    row.ReadFields(r);
    return row;
  }
  // Fills this object in place; the column names are spelled out as text, so renaming a member
  // does not change the table.
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("adsTime", adsTime);
    r.read("firstRepuMapId", firstRepuMapId);
    r.read("notInterLv", notInterLv);
    r.read("stopFuncTime", stopFuncTime);
    r.read("aimAtLv", aimAtLv);
    r.read("firstGoodWinLv", firstGoodWinLv);
    r.read("secondGoodWinLv", secondGoodWinLv);
    r.read("showRemoveAdsLv", showRemoveAdsLv);
    r.read("networkTime", networkTime);
    r.read("isNeedNetwork", isNeedNetwork);
    r.read("boomDiamondNum", boomDiamondNum);
  }
};
