#pragma once
// The texts a skill button and a skill upgrade row show, from the language table in the player's
// language: the skill's name, how a locked skill unlocks, and the cooldown line of an upgrade.
#include <memory>
#include <string>

#include "data/player/Player.h"
#include "data/tables/SkillConfig.h"

class SkillBarText {
 public:
  static constexpr int kUnlockAtLevel = 42;
  static constexpr int kCooldownUpgrade = 80;
  static constexpr int kCooldown = 92;
  static constexpr int kUnlockAtRebirth = 174;
  static constexpr int kPurchaseOnly = 252;

  // The row's name; empty without a row.
  static std::string Name(const std::shared_ptr<SkillConfig>& config);
  // A store skill says it is sold, a rebirth skill names its rebirth, any other the level that grants it
  // (empty when no level does).
  static std::string LockHint(const SkillUse& use, const std::shared_ptr<SkillConfig>& config, bool isNewBorn,
                              bool isIAP);
  // "Cooldown 19s → 18s".
  static std::string CooldownUpgrade(float now, float next);
  // "Cooldown 15s", for the top level.
  static std::string CooldownNow(float now);
  // A language text with its "{0}" and "{1}" filled; the text as it stands when it is not a valid format.
  static std::string Format(int id, const std::string& arg0 = {}, const std::string& arg1 = {});
  // A float as the default number text: 0.5, 12.
  static std::string Number(float value);
};
