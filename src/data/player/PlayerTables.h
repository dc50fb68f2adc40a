#pragma once
// The configuration rows the player manager reads, in table order, with the few lookups it needs.
// Start-up fills it from the configuration managers; tests fill it with small tables.
#include <memory>
#include <optional>
#include <vector>

#include "data/tables/ActivityConfig.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/AirVehicleConfig.h"
#include "data/tables/AutoBallSkinConfig.h"
#include "data/tables/Ball.h"
#include "data/tables/BallSkinConfig.h"
#include "data/tables/IAPProductConfig.h"
#include "data/tables/IAPSkillConfig.h"
#include "data/tables/IncomeConfig.h"
#include "data/tables/Map.h"
#include "data/tables/NewBornSkillConfig.h"
#include "data/tables/PowerInfo.h"
#include "data/tables/PropConfig.h"
#include "data/tables/QuestConfigTaskMgr.h"
#include "data/tables/RandomNameInfoMgr.h"
#include "data/tables/RankingConfigMgr.h"
#include "data/tables/ShopGoodsConfig.h"
#include "data/tables/SkillConfig.h"
#include "data/tables/UISkinConfig.h"
#include "engine/time/DateTime.h"

struct PlayerTables {
  template <class T>
  using Rows = std::vector<std::shared_ptr<T>>;

  Rows<Ball> balls;  // every kind at every level
  Rows<Map> maps;
  Rows<SkillConfig> skills;
  Rows<NewBornSkillConfig> newBornSkills;
  Rows<IAPSkillConfig> iapSkills;
  Rows<PropConfig> props;
  Rows<PowerInfo> powers;
  Rows<AirVehicleConfig> airVehicles;
  Rows<BallSkinConfig> ballSkins;
  Rows<UISkinConfig> uiSkins;
  Rows<AutoBallSkinConfig> autoBallSkins;
  Rows<ActivityConfig> activities;
  Rows<IAPProductConfig> products;
  Rows<ShopGoodsConfig> shopGoods;

  // Whole managers for the task, leaderboard, activity and offline rules; null reads as an empty table.
  std::shared_ptr<const QuestConfigTaskMgr> quests;
  std::shared_ptr<const RankingConfigMgr> rankings;
  std::shared_ptr<const RandomNameInfoMgr> names;
  std::shared_ptr<const ActivityConfigMgr> activityRules;  // steps, rewards and rank bands
  std::shared_ptr<const IncomeConfig> income;

  // The first row of every cannon kind, in table order.
  Rows<Ball> firstBalls() const;
  std::shared_ptr<Ball> ballByLv(BallType type, int lv) const;
  // Exactly one row of the kind has a level at or above lv.
  bool isMaxBallLv(BallType type, int lv) const;
  // The highest level of the kind; nothing for a kind without rows.
  std::optional<int> topBallLv(BallType type) const;

  // The largest map id (ids run 1 to it); 0 without maps.
  int maxMapId() const;
  // The map of a level: level mod maxMapId, 0 meaning maxMapId. Null when absent.
  std::shared_ptr<Map> mapById(int level) const;

  // Distinct kinds in first-row order.
  std::vector<SkillType> skillTypes() const;
  std::vector<SkillType> iapSkillTypes() const;
  std::vector<PowerType> powerTypes() const;
  std::vector<BallType> ballSkinTypes() const;
  std::shared_ptr<NewBornSkillConfig> firstNewBornSkill(SkillType type) const;
  std::vector<SkillType> newBornSkillTypes() const;
  std::optional<int> topPowerLv(PowerType type) const;

  std::shared_ptr<ActivityConfig> activityById(int id) const;
  static bool isAlwaysOpen(const ActivityConfig& activity) { return activity.startTime == "-1"; }
  // Open from 00:00 UTC of the start day to 00:00 of the end day, or always; false for an unknown id.
  bool isTermActivity(int id, engine::DateTime now) const;
  bool isTermActivity(const ActivityConfig& activity, engine::DateTime now) const;
  std::shared_ptr<AirVehicleConfig> airVehicleById(int id) const;
  std::shared_ptr<IAPProductConfig> productById(const std::string& productId) const;
  std::shared_ptr<ShopGoodsConfig> goodsByPurchaseId(int purchaseId) const;
};
