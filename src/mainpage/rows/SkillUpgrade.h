#pragma once
// What both skill upgrade cells share: the upgrade of one of the player's normal skills for its level
// row's price, and the shortfall prompt.
#include <memory>

#include "data/player/Player.h"
#include "data/tables/SkillConfig.h"

class SkillUpgrade {
 public:
  static constexpr int kCostDecimals = 2;

  // The row of the skill's level; levels 0 and 1 both read the level-1 row.
  static std::shared_ptr<SkillConfig> Row(const SkillUse& use);
  static bool IsMax(const SkillUse& use);
  // "Lv.{0}".
  static std::string LevelText(const SkillUse& use);
  static std::string CostText(const SkillConfig& row);

  // Pays the level row's price and raises the level, or opens the go-to-shop prompt when the wallet is
  // short. Nothing at the top level. True when it upgraded; `beforePay` runs first then (sound, effect).
  static bool Upgrade(SkillUse& use, const std::function<void()>& beforePay);
};
