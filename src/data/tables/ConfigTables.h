#pragma once
// The 19 table managers and the start-up step that fills them in the game's loading order. A missing or
// malformed table that the game cannot do without throws TableLoadError; the launcher reports it.
// ConfigTables only names the manager instances; each manager owns itself as a singleton, so a
// ConfigTables must not outlive a release of the managers.
#include <vector>

#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/AirVehicleMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/BossSkillMgr.h"
#include "data/tables/GuideMgr.h"
#include "data/tables/IAPProductMgr.h"
#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/MapMgr.h"
#include "data/tables/NotificationInfoMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/PropConfigMgr.h"
#include "data/tables/QuestConfigTaskMgr.h"
#include "data/tables/RandomNameInfoMgr.h"
#include "data/tables/RankingConfigMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "data/tables/SkillMgr.h"
#include "data/tables/SkinConfigMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "data/tables/WexCommonUtilMgr.h"

struct ConfigTables {
  UnitConvertMgr& unitConvert = *UnitConvertMgr::Instance();
  MapMgr& map = *MapMgr::Instance();
  WexCommonUtilMgr& wexCommonUtil = *WexCommonUtilMgr::Instance();
  IncomeConfigMgr& incomeConfig = *IncomeConfigMgr::Instance();
  BallMgr& ball = *BallMgr::Instance();
  SkillMgr& skill = *SkillMgr::Instance();
  PropConfigMgr& propConfig = *PropConfigMgr::Instance();
  RandomNameInfoMgr& randomNameInfo = *RandomNameInfoMgr::Instance();
  RankingConfigMgr& rankingConfig = *RankingConfigMgr::Instance();
  IAPProductMgr& iapProduct = *IAPProductMgr::Instance();
  QuestConfigTaskMgr& questConfigTask = *QuestConfigTaskMgr::Instance();
  BossSkillMgr& bossSkill = *BossSkillMgr::Instance();
  GuideMgr& guide = *GuideMgr::Instance();
  NotificationInfoMgr& notificationInfo = *NotificationInfoMgr::Instance();
  PowerInfoMgr& powerInfo = *PowerInfoMgr::Instance();
  ShopGoodsMgr& shopGoods = *ShopGoodsMgr::Instance();
  ActivityConfigMgr& activityConfig = *ActivityConfigMgr::Instance();
  SkinConfigMgr& skinConfig = *SkinConfigMgr::Instance();
  AirVehicleMgr& airVehicle = *AirVehicleMgr::Instance();

  // The managers in loading order.
  std::vector<ConfigManager*> InLoadingOrder();
};

// Calls Init of every manager in loading order; the first table that cannot be read stops it.
void LoadConfigTables(ConfigTables& tables);
void LoadConfigTables();
// Drops every manager instance; the next access makes it empty again (benchmarks, tools).
void ReleaseConfigTables();
