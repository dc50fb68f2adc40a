/*
 * Keeps the prop rows in one vector, exposes them by const reference, and declares lookups by type
 * or id that return a shared pointer.
 */
#pragma once
#include <memory>
#include <vector>

#include "data/ConfigManager.h"
#include "data/PropConfig.h"

class PropConfigMgr : public TableManager<PropConfigMgr> {
 public:
  std::vector<std::shared_ptr<PropConfig>> propConfigs;

  const std::vector<std::shared_ptr<PropConfig>>& PropConfigs() const { return propConfigs; }
  std::shared_ptr<PropConfig> GetPropConfigByType(PropType type) const;
  std::shared_ptr<PropConfig> GetPropConfigById(int id) const;

 protected:
  void ReadFile() override;
};
