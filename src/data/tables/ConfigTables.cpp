/*
 * Runs Init on the table managers one after another in a fixed order, and can drop their instances
 * again. An exception from one Init leaves the loop, so earlier managers stay filled and later
 * ones are not initialised.
 */
#include "data/tables/ConfigTables.h"

std::vector<ConfigManager*> ConfigTables::InLoadingOrder() {
  return {&unitConvert,
          &map,
          &wexCommonUtil,
          &incomeConfig,
          &ball,
          &skill,
          &propConfig,
          &randomNameInfo,
          &rankingConfig,
          &iapProduct,
          &questConfigTask,
          &bossSkill,
          &guide,
          &notificationInfo,
          &powerInfo,
          &shopGoods,
          &activityConfig,
          &skinConfig,
          &airVehicle};
}

void LoadConfigTables(ConfigTables& tables) {
  for (ConfigManager* manager : tables.InLoadingOrder()) manager->Init();
}

void LoadConfigTables() {
  // This local holds only references to the singletons, so the loaded rows outlive it.
  ConfigTables tables;
  LoadConfigTables(tables);
}

void ReleaseConfigTables() {
  // A manager added to the loading order needs its own Release line here.
  UnitConvertMgr::Release();
  MapMgr::Release();
  WexCommonUtilMgr::Release();
  IncomeConfigMgr::Release();
  BallMgr::Release();
  SkillMgr::Release();
  PropConfigMgr::Release();
  RandomNameInfoMgr::Release();
  RankingConfigMgr::Release();
  IAPProductMgr::Release();
  QuestConfigTaskMgr::Release();
  BossSkillMgr::Release();
  GuideMgr::Release();
  NotificationInfoMgr::Release();
  PowerInfoMgr::Release();
  ShopGoodsMgr::Release();
  ActivityConfigMgr::Release();
  SkinConfigMgr::Release();
  AirVehicleMgr::Release();
}
