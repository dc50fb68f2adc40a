/*
 * Loads three skill tables and answers questions about levels, kinds and unlocks. Each table is
 * read into a vector and then grouped by kind into a map that shares its rows. Level lookups walk
 * the maps, while the lists of kinds are built from the vectors, so they follow file order.
 */
#include "data/tables/SkillMgr.h"

#include <algorithm>

#include "data/tables/Files.h"

namespace {

// The first row of a kind creates its list, and rows keep file order inside it. Rows are only
// appended, so dict should start empty.
template <class T>
void GroupByKind(const std::vector<std::shared_ptr<T>>& rows, SkillMgr::KindRows<T>& dict) {
  for (const auto& row : rows) dict[row->type].push_back(row);
}

// Returns the base type, so that rows of all three tables can be answered through one pointer
// type.
template <class T>
std::shared_ptr<SkillConfig> FindLevel(const SkillMgr::KindRows<T>& dict, SkillType type, int lv) {
  auto it = dict.find(type);
  if (it == dict.end()) return nullptr;
  for (const auto& row : it->second)
    if (row->lv == lv) return row;
  return nullptr;
}

// Keeps the list free of none and of repeats: a skill with ten level rows is added once, at its
// first appearance.
void AddKind(std::vector<SkillType>& list, SkillType type) {
  if (type != SkillType::none && std::find(list.begin(), list.end(), type) == list.end())
    list.push_back(type);
}

template <class T>
void AddKinds(const std::vector<std::shared_ptr<T>>& rows, std::vector<SkillType>& list) {
  for (const auto& row : rows) AddKind(list, row->type);
}

}  // namespace

void SkillMgr::ReadFile() {
  const Files& files = Files::Get();
  skillConfigs = ReadRows<SkillConfig>(files.skillConfig);
  skillConfigsNewBorn = ReadRows<NewBornSkillConfig>(files.newBornSkillConfig);
  skillConfigsIAP = ReadRows<IAPSkillConfig>(files.iAPSkillConfig);
  GroupByKind(skillConfigs, skillConfigDict);
  GroupByKind(skillConfigsNewBorn, skillConfigDictNewBorn);
  GroupByKind(skillConfigsIAP, skillConfigDictIAP);
}

std::shared_ptr<SkillConfig> SkillMgr::GetSkillConfig(SkillType type, int lv) const {
  if (auto row = FindLevel(skillConfigDict, type, lv)) return row;
  if (auto row = FindLevel(skillConfigDictNewBorn, type, lv)) return row;
  return FindLevel(skillConfigDictIAP, type, lv);
}

// True when exactly one row of the kind has a level of lv or above. With levels 1 to 5, lv 5
// leaves one row and gives true, lv 4 leaves two and gives false, and lv 6 leaves none and gives
// false. Kinds found only in the new-born or store table give false.
bool SkillMgr::IsMaxLv(SkillType type, int lv) const {
  auto it = skillConfigDict.find(type);
  if (it == skillConfigDict.end()) return false;
  return std::count_if(it->second.begin(), it->second.end(),
                       [lv](const auto& row) { return row->lv >= lv; }) == 1;
}

std::vector<SkillType> SkillMgr::GetSpaceAllSkill() const {
  std::vector<SkillType> list;
  AddKinds(skillConfigs, list);
  return list;
}

std::vector<SkillType> SkillMgr::GetNewBornAllSkill() const {
  std::vector<SkillType> list;
  AddKinds(skillConfigsNewBorn, list);
  return list;
}

std::vector<SkillType> SkillMgr::GetIAPAllSkill() const {
  std::vector<SkillType> list;
  AddKinds(skillConfigsIAP, list);
  return list;
}

std::vector<SkillType> SkillMgr::GetAllSkill() const {
  std::vector<SkillType> list;
  AddKinds(skillConfigs, list);
  AddKinds(skillConfigsNewBorn, list);
  AddKinds(skillConfigsIAP, list);
  return list;
}

void SkillMgr::GetNewBornAllSkill(std::vector<SkillType>& list) const {
  AddKinds(skillConfigsNewBorn, list);
}

void SkillMgr::GetSpaceAllSkill(std::vector<SkillType>& list) const {
  AddKinds(skillConfigs, list);
}

std::vector<SkillType> SkillMgr::GetUnLockSkillByLv(int lv) const {
  std::vector<SkillType> list;
  GetUnLockSkillByLv(lv, list);
  return list;
}

// A kind is added as soon as one of its rows has an unlockMapId not above lv. The caller's list is
// not cleared first.
void SkillMgr::GetUnLockSkillByLv(int lv, std::vector<SkillType>& list) const {
  for (const auto& row : skillConfigsNewBorn)
    if (row->unlockMapId <= lv) AddKind(list, row->type);
}
