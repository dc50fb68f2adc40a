/*
 * Loads the prop offers and finds them by type or id, the first match in file order winning.
 * IsHaveUseProp joins the player's entries to these rows by id to decide whether the badge shows.
 */
#include "data/tables/PropConfigMgr.h"

#include "data/tables/Files.h"

void PropConfigMgr::ReadFile() {
  propConfigs = ReadRows<PropConfig>(Files::Get().propConfig);
}

std::shared_ptr<PropConfig> PropConfigMgr::GetPropConfigByType(PropType type) const {
  for (const auto& row : propConfigs)
    if (row->type == type) return row;
  return nullptr;
}

std::shared_ptr<PropConfig> PropConfigMgr::GetPropConfigById(int id) const {
  for (const auto& row : propConfigs)
    if (row->id == id) return row;
  return nullptr;
}

bool PropConfigMgr::IsHaveUseProp(const std::vector<PropEntry>& entries,
                                  const std::function<bool(const Foundation::Long2&)>& canPayDiamonds) const {
  // Scans all entries, not just the later ones, because several offers can share a type. If offers
  // 1 and 2 have the same type and 1 is running, 2 does not light the badge even when it is
  // affordable.
  auto typeRunning = [&](PropType type) {
    for (const PropEntry& other : entries) {
      auto row = GetPropConfigById(other.id);
      if (row && row->type == type && other.state == PropUseState::Using) return true;
    }
    return false;
  };
  for (const PropEntry& entry : entries) {
    auto row = GetPropConfigById(entry.id);
    if (!row || entry.state == PropUseState::Using) continue;
    if (canPayDiamonds(Foundation::Long2(row->price)) && !typeRunning(row->type)) return true;
  }
  return false;
}
