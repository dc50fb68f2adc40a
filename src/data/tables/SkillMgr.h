/*
 * Stores each skill table twice: as a vector in file order and as a map from kind to rows, both
 * pointing at the same row objects. ReadFile must fill the two together, since some queries read
 * the vectors and others the maps.
 */
#pragma once
// The player's skills from three tables of one row shape: normal, unlocked after rebirths, and sold.
#include <map>
#include <memory>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/IAPSkillConfig.h"
#include "data/tables/NewBornSkillConfig.h"
#include "data/tables/SkillConfig.h"

class SkillMgr : public TableManager<SkillMgr> {
 public:
  // Iterating the map goes by SkillType value, not by file order; only the rows within a kind keep
  // the file's order.
  template <class T>
  using KindRows = std::map<SkillType, std::vector<std::shared_ptr<T>>>;

  KindRows<SkillConfig> skillConfigDict;
  std::vector<std::shared_ptr<SkillConfig>> skillConfigs;
  std::vector<std::shared_ptr<NewBornSkillConfig>> skillConfigsNewBorn;
  KindRows<NewBornSkillConfig> skillConfigDictNewBorn;
  std::vector<std::shared_ptr<IAPSkillConfig>> skillConfigsIAP;
  KindRows<IAPSkillConfig> skillConfigDictIAP;

  const KindRows<SkillConfig>& SkillConfigDict() const { return skillConfigDict; }
  const KindRows<NewBornSkillConfig>& SkillConfigDictNewBorn() const { return skillConfigDictNewBorn; }
  const KindRows<IAPSkillConfig>& SkillConfigDictIAP() const { return skillConfigDictIAP; }

  // Normal table first, then new-born, then store.
  std::shared_ptr<SkillConfig> GetSkillConfig(SkillType type, int lv) const;
  // Tells whether the kind has a row in the new-born table, not whether the player has unlocked
  // it.
  bool IsNewBornSkill(SkillType type) const { return skillConfigDictNewBorn.contains(type); }
  bool IsIAPSkill(SkillType type) const { return skillConfigDictIAP.contains(type); }
  bool IsMaxLv(SkillType type, int lv) const;

  std::vector<SkillType> GetSpaceAllSkill() const;
  std::vector<SkillType> GetNewBornAllSkill() const;
  std::vector<SkillType> GetIAPAllSkill() const;
  std::vector<SkillType> GetAllSkill() const;
  // The overloads taking a list append to it and skip kinds it already holds, so one list can be
  // gathered over several calls.
  void GetNewBornAllSkill(std::vector<SkillType>& list) const;
  void GetSpaceAllSkill(std::vector<SkillType>& list) const;
  std::vector<SkillType> GetUnLockSkillByLv(int lv) const;
  void GetUnLockSkillByLv(int lv, std::vector<SkillType>& list) const;

 protected:
  void ReadFile() override;
};
