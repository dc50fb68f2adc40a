/*
 * Loads the level tables and answers questions about levels, skills and rebirth difficulty.
 * ReadFile has to run first, since it sets maxMapId, which GetMapById uses to wrap level numbers.
 * Boss counting goes through that wrapping, while the skill lookups compare raw row ids. Activity
 * levels live apart in a dictionary, with one of them held as the current one.
 */
#include "data/tables/MapMgr.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/LogUtility.h"
#include "data/tables/Files.h"

using Foundation::LogUtility;

void MapMgr::ReadFile() {
  const Files& files = Files::Get();
  allMaps = ReadRows<Map>(files.map);
  // Every level lookup divides by the largest id.
  RequireRows(files.map, allMaps, 1);
  auto [low, high] = std::minmax_element(allMaps.begin(), allMaps.end(),
                                         [](const auto& a, const auto& b) { return a->id < b->id; });
  // Both iterators are dereferenced, so the list must hold a row by now; the row check has to stay
  // ahead of this.
  minMapId = (*low)->id;
  maxMapId = (*high)->id;
  if (maxMapId < 1) throw TableLoadError(files.map, "the largest level id must be at least 1");
  bornDifficultyConfigs = ReadRows<BornDifficultyConfig>(files.bornDifficultyConfig);
  ReadActivityMaps();
}

void MapMgr::ReadActivityMaps() {
  const std::string& path = Files::Get().activityMap;
  const std::string text = ReadText(path);
  std::vector<std::shared_ptr<ActivityMap>> rows;
  if (text.empty()) {
    LogUtility::LogError("读取" + path + "有误");
  } else {
    rows = ParseRows<ActivityMap>(path, text);
  }
  // With duplicate ids the first row stays, as try_emplace leaves an existing key alone.
  for (const auto& row : rows) activityMapDict.try_emplace(row->id, row);
  if (rows.empty()) {
    LogUtility::LogError(path + " 读取有误");
    return;
  }
  // The first row of the file is the current activity level until SetCurrentActivityMap picks
  // another.
  m_activityMap = rows[0];
}

std::shared_ptr<Map> MapMgr::GetMapById(int mapId) const {
  if (maxMapId == 0) return nullptr;
  // With maxMapId 50, level 51 reads row 1 and level 100 gives 0, which becomes row 50. A gap in
  // the ids is logged and gives null.
  int r = mapId % maxMapId;
  if (r == 0) r = maxMapId;
  for (const auto& map : allMaps)
    if (map->id == r) return map;
  LogUtility::LogError(fmt::format("没有{}id", r));
  return nullptr;
}

std::shared_ptr<Map> MapMgr::GetMapBySkillType(SkillType skillType) const {
  for (const auto& map : allMaps)
    if (map->skillType == skillType) return map;
  return nullptr;
}

// Counts boss levels below passLv, excluding passLv itself, and counts a boss again on each lap:
// with 10 levels and a boss at 10, passLv 21 gives 2.
int MapMgr::GetPassBossCount(int passLv) const {
  int count = 0;
  for (int n = 1; n < passLv; ++n) {
    auto map = GetMapById(n);
    if (map && map->mapType == MapType::boss) ++count;
  }
  return count;
}

float MapMgr::GetBornDifficultyCoe(int reincarnationCount) const {
  float coefficient = 1.0f;
  for (const auto& row : bornDifficultyConfigs)
    if (row->bornNum <= reincarnationCount) coefficient = row->coefficient;
  return coefficient;
}

std::vector<SkillType> MapMgr::GetAllSkillByLv(int lv) const {
  std::vector<SkillType> list;
  GetAllSkillByLv(lv, list);
  return list;
}

// Adds to what the list already holds and skips skills present in it. lv is not wrapped, so a
// level past the last row collects the skills of the whole table.
void MapMgr::GetAllSkillByLv(int lv, std::vector<SkillType>& list) const {
  for (const auto& map : allMaps) {
    if (map->id > lv || map->skillType == SkillType::none) continue;
    if (std::find(list.begin(), list.end(), map->skillType) == list.end()) list.push_back(map->skillType);
  }
}

// An unknown id is logged by the lookup and the current activity level stays as it was.
void MapMgr::SetCurrentActivityMap(int activityMapId) {
  if (auto map = GetActivityMapById(activityMapId)) m_activityMap = map;
}

std::shared_ptr<ActivityMap> MapMgr::GetActivityMapById(int id) const {
  auto it = activityMapDict.find(id);
  if (it != activityMapDict.end()) return it->second;
  LogUtility::LogError(fmt::format("活动地图没有{}", id));
  return nullptr;
}
