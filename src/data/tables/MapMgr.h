#pragma once
// The level sequence, the activity levels and the rebirth difficulty steps. Level numbers wrap around
// the table: level n reads the row with id n mod maxMapId (0 becomes maxMapId).
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/tables/ActivityMap.h"
#include "data/tables/BornDifficultyConfig.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Map.h"

class MapMgr : public TableManager<MapMgr> {
 public:
  std::vector<std::shared_ptr<Map>> allMaps;
  std::shared_ptr<ActivityMap> m_activityMap;
  std::unordered_map<int, std::shared_ptr<ActivityMap>> activityMapDict;
  std::vector<std::shared_ptr<BornDifficultyConfig>> bornDifficultyConfigs;
  int maxMapId = 0;
  int minMapId = 0;

  const std::vector<std::shared_ptr<Map>>& AllMaps() const { return allMaps; }
  int GetMaxId() const { return maxMapId; }
  int GetMinId() const { return minMapId; }

  std::shared_ptr<Map> GetMapById(int mapId) const;
  std::shared_ptr<Map> GetMapBySkillType(SkillType skillType) const;
  int GetPassBossCount(int passLv) const;
  // The coefficient of the last row in file order with bornNum <= the rebirth count; 1 when none.
  float GetBornDifficultyCoe(int reincarnationCount) const;
  std::vector<SkillType> GetAllSkillByLv(int lv) const;
  void GetAllSkillByLv(int lv, std::vector<SkillType>& list) const;
  void SetCurrentActivityMap(int activityMapId);
  std::shared_ptr<ActivityMap> GetActivityMapById(int id) const;

 protected:
  void ReadFile() override;

 private:
  void ReadActivityMaps();
};
