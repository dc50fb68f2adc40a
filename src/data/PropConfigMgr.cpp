/*
 * Loads the prop rows into one list that both lookups scan from the front.
 */
#include "data/PropConfigMgr.h"

#include "data/Files.h"

void PropConfigMgr::ReadFile() {
  propConfigs = ReadRows<PropConfig>(Files::Get().propConfig);
}

std::shared_ptr<PropConfig> PropConfigMgr::GetPropConfigByType(PropType type) const {
  // If rows share a type, the first one wins; no match gives null.
  for (const auto& row : propConfigs)
    if (row->type == type) return row;
  return nullptr;
}

std::shared_ptr<PropConfig> PropConfigMgr::GetPropConfigById(int id) const {
  for (const auto& row : propConfigs)
    if (row->id == id) return row;
  return nullptr;
}
