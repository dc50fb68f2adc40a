/*
 * Builds the asset paths of the configuration tables once per run and hands out the same set from
 * then on. Build joins a common folder, a group prefix for the A/B tables, and the table name. Get
 * feeds it the prefix from ABTestCtrl and keeps the result, while All lists the fields by address
 * so that code can walk them.
 */
#include "data/tables/Files.h"

#include "data/tables/ABTestCtrl.h"

Files Files::Build(const std::function<std::string()>& groupPrefix) {
  const std::string dir = "JsonData/";
  // Asks groupPrefix anew on each call, so a source with varying answers would mix groups within
  // one set. With the prefix "BTest_", "Map" becomes "JsonData/BTest_Map".
  auto ab = [&](const char* name) { return dir + groupPrefix() + name; };
  Files f;
  // This is the bare prefix and not a path, so code that walks All to load tables has to skip it.
  f.bTest = std::string(bTestPrefix);
  f.aiConfig = dir + "AIConfig";
  f.aiLogic = dir + "AILogic";
  f.ballCount = ab("Ball");
  f.ballUp = dir + "BallUp";
  f.ballAuto = dir + "BallAuto";
  f.skillConfig = dir + "SkillConfig";
  f.newBornSkillConfig = dir + "NewBornSkillConfig";
  f.iAPSkillConfig = dir + "IAPSkillConfig";
  f.propConfig = dir + "PropConfig";
  f.offlineConfig = dir + "OfflineConfig";
  f.unitConvert = dir + "UnitConvert";
  f.map = ab("Map");
  f.activityMap = dir + "ActivityMap";
  f.bornDifficultyConfig = ab("BornDifficultyConfig");
  f.wexCommonUtil = dir + "WexCommonUtil";
  f.incomeConfig = dir + "IncomeConfig";
  f.rankingConfig = dir + "RankingConfig";
  f.rankingFreshConfig = dir + "RankingFreshConfig";
  f.randomNameInfo = dir + "RandomNameInfo";
  f.IAPProductConfig = ab("IAPProductConfig");
  f.dailyQuestConfig = ab("DailyQuestConfig");
  f.achievementQuestConfig = ab("AchievementQuestConfig");
  f.bossSkillConfig = dir + "BossSkillConfig";
  f.guideConfig = dir + "GuideConfig";
  f.notificationInfo = dir + "NotificationInfoData";
  f.powerInfo = dir + "PowerInfo";
  f.shopGoodsConfig = ab("ShopGoodsConfig");
  f.activityConfig = dir + "ActivityConfig";
  f.activityParaConfig = dir + "ActivityParaConfig";
  f.activityRewardConfig = dir + "ActivityRewardConfig";
  f.activityRankingConfig = dir + "ActivityRankingConfig";
  f.activityPowerConfig = dir + "ActivityPowerConfig";
  f.uISkinConfig = dir + "UISkinConfig";
  f.ballSkinConfig = dir + "BallSkinConfig";
  f.autoBallSkinConfig = dir + "AutoBallSkinConfig";
  f.airVehicleConfig = dir + "AirVehicleConfig";
  return f;
}

const Files& Files::Get() {
  // The static is initialised once, even when threads race to the first call; a later group change
  // does not reach the paths.
  static const Files files = Build([] { return ABTestCtrl::GetGoFile(); });
  return files;
}

std::vector<const std::string*> Files::All() const {
  // The pointers aim into this object, so they dangle once it is gone. A field added to the struct
  // must be added here by hand.
  return {&bTest,
          &aiConfig,
          &aiLogic,
          &ballCount,
          &ballUp,
          &ballAuto,
          &skillConfig,
          &newBornSkillConfig,
          &iAPSkillConfig,
          &propConfig,
          &offlineConfig,
          &unitConvert,
          &map,
          &activityMap,
          &bornDifficultyConfig,
          &wexCommonUtil,
          &incomeConfig,
          &rankingConfig,
          &rankingFreshConfig,
          &randomNameInfo,
          &IAPProductConfig,
          &dailyQuestConfig,
          &achievementQuestConfig,
          &bossSkillConfig,
          &guideConfig,
          &notificationInfo,
          &powerInfo,
          &shopGoodsConfig,
          &activityConfig,
          &activityParaConfig,
          &activityRewardConfig,
          &activityRankingConfig,
          &activityPowerConfig,
          &uISkinConfig,
          &ballSkinConfig,
          &autoBallSkinConfig,
          &airVehicleConfig};
}
