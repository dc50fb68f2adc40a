#pragma once
// The 19 table managers and the start-up step that fills them in the game's loading order. A missing or
// malformed table that the game cannot do without throws TableLoadError; the launcher reports it.
#include <vector>

#include "data/ActivityConfigMgr.h"
#include "data/AirVehicleMgr.h"
#include "data/BallMgr.h"
#include "data/BossSkillMgr.h"
#include "data/GuideMgr.h"
#include "data/IAPProductMgr.h"
#include "data/IncomeConfigMgr.h"
#include "data/MapMgr.h"
#include "data/NotificationInfoMgr.h"
#include "data/PowerInfoMgr.h"
#include "data/PropConfigMgr.h"
#include "data/QuestConfigTaskMgr.h"
#include "data/RandomNameInfoMgr.h"
#include "data/RankingConfigMgr.h"
#include "data/ShopGoodsMgr.h"
#include "data/SkillMgr.h"
#include "data/SkinConfigMgr.h"
#include "data/UnitConvertMgr.h"
#include "data/WexCommonUtilMgr.h"

struct ConfigTables {
  UnitConvertMgr unitConvert;
  MapMgr map;
  WexCommonUtilMgr wexCommonUtil;
  IncomeConfigMgr incomeConfig;
  BallMgr ball;
  SkillMgr skill;
  PropConfigMgr propConfig;
  RandomNameInfoMgr randomNameInfo;
  RankingConfigMgr rankingConfig;
  IAPProductMgr iapProduct;
  QuestConfigTaskMgr questConfigTask;
  BossSkillMgr bossSkill;
  GuideMgr guide;
  NotificationInfoMgr notificationInfo;
  PowerInfoMgr powerInfo;
  ShopGoodsMgr shopGoods;
  ActivityConfigMgr activityConfig;
  SkinConfigMgr skinConfig;
  AirVehicleMgr airVehicle;

  // The managers in loading order.
  std::vector<ConfigManager*> InLoadingOrder();
};

// Calls Init of every manager in loading order; the first table that cannot be read stops it.
void LoadConfigTables(ConfigTables& tables);
