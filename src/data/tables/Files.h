#pragma once
// The configuration table paths. The seven A/B tables carry the run's group prefix; the group is chosen
// once, at the first access, and holds for the whole run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Files {
  static constexpr std::string_view bTestPrefix = "BTest_";

  std::string bTest;
  std::string aiConfig;
  std::string aiLogic;
  std::string ballCount;
  std::string ballUp;
  std::string ballAuto;
  std::string skillConfig;
  std::string newBornSkillConfig;
  std::string iAPSkillConfig;
  std::string propConfig;
  std::string offlineConfig;
  std::string unitConvert;
  std::string map;
  std::string activityMap;
  std::string bornDifficultyConfig;
  std::string wexCommonUtil;
  std::string incomeConfig;
  std::string rankingConfig;
  std::string rankingFreshConfig;
  std::string randomNameInfo;
  std::string IAPProductConfig;
  std::string dailyQuestConfig;
  std::string achievementQuestConfig;
  std::string bossSkillConfig;
  std::string guideConfig;
  std::string notificationInfo;
  std::string powerInfo;
  std::string shopGoodsConfig;
  std::string activityConfig;
  std::string activityParaConfig;
  std::string activityRewardConfig;
  std::string activityRankingConfig;
  std::string activityPowerConfig;
  std::string uISkinConfig;
  std::string ballSkinConfig;
  std::string autoBallSkinConfig;
  std::string airVehicleConfig;

  // The run's paths, built at the first call with ABTestCtrl's prefix.
  static const Files& Get();

  // Paths with `groupPrefix` asked once per A/B table, in declaration order.
  static Files Build(const std::function<std::string()>& groupPrefix);

  // Every field in declaration order (bTest first).
  std::vector<const std::string*> All() const;
};
