/*
 * Groups the power rows by line and tracks the player's current row in each. ReadFile starts every
 * line at its first row; LoadPlayerPower and PowerUpgrade then move lines to other levels, so
 * saved levels have to be applied after the read. IsHaveUpPower walks the lines in file order and
 * stops at the first affordable upgrade.
 */
#include "data/tables/PowerInfoMgr.h"

#include "data/tables/Files.h"

void PowerInfoMgr::ReadFile() {
  allPowers = ReadRows<PowerInfo>(Files::Get().powerInfo);
  for (const auto& row : allPowers) {
    auto [it, isNewLine] = allPowerDict.try_emplace(row->type);
    // Only the first row of a line sets the starting level and the line's place in the order.
    if (isNewLine) {
      powerDict[row->type] = row;
      lineOrder.push_back(row->type);
    }
    it->second.push_back(row);
  }
}

std::shared_ptr<PowerInfo> PowerInfoMgr::GetPower(PowerType type) const {
  auto it = powerDict.find(type);
  return it == powerDict.end() ? nullptr : it->second;
}

std::shared_ptr<PowerInfo> PowerInfoMgr::GetPowerByTypeLv(PowerType type, int lv) const {
  auto it = allPowerDict.find(type);
  if (it == allPowerDict.end()) return nullptr;
  for (const auto& row : it->second)
    if (row->lv == lv) return row;
  return nullptr;
}

bool PowerInfoMgr::IsMaxPowerLv(PowerType type, int lv) const {
  auto it = allPowerDict.find(type);
  // The row count stands in for the top level, which relies on levels running from 1 without gaps:
  // with 10 rows, level 9 can rise and level 10 cannot. A line without rows counts as maxed.
  return it == allPowerDict.end() || lv >= static_cast<int>(it->second.size());
}

void PowerInfoMgr::PowerUpgrade(PowerType type, int lv) {
  powerDict[type] = GetPowerByTypeLv(type, lv);
}

void PowerInfoMgr::LoadPlayerPower(const std::vector<std::pair<PowerType, int>>& savedLevels) {
  for (const auto& [type, lv] : savedLevels) powerDict[type] = GetPowerByTypeLv(type, lv);
}

bool PowerInfoMgr::IsHaveUpPower(bool inActivityMode, const CanAfford& canAfford) const {
  if (inActivityMode) return false;
  for (PowerType type : lineOrder) {
    auto current = GetPower(type);
    if (!current || IsMaxPowerLv(type, current->lv)) continue;
    auto next = GetPowerByTypeLv(type, current->lv + 1);
    if (next && canAfford(current->coinType, Foundation::Long2(next->price))) return true;
  }
  return false;
}
