/*
 * Lists the table managers in one fixed order and runs Init on them in turn; an exception from one
 * leaves the later ones without their Init.
 */
#include "data/ConfigTables.h"

std::vector<ConfigManager*> ConfigTables::InLoadingOrder() {
  // The pointers lead to members of this object and must not outlive it.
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
