#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Long2.h"

#include "data/tables/ConfigManager.h"
#include "data/tables/PropConfig.h"

class PropConfigMgr : public TableManager<PropConfigMgr> {
 public:
  std::vector<std::shared_ptr<PropConfig>> propConfigs;

  const std::vector<std::shared_ptr<PropConfig>>& PropConfigs() const { return propConfigs; }
  std::shared_ptr<PropConfig> GetPropConfigByType(PropType type) const;
  std::shared_ptr<PropConfig> GetPropConfigById(int id) const;

  // One entry of the player's prop panel list: its PropConfig id and whether it is running.
  struct PropEntry {
    int id = 0;
    PropUseState state = PropUseState::None;
  };
  // The prop-shop badge: an affordable entry that is idle while no entry of its prop type is running.
  // Entries naming no row are skipped.
  bool IsHaveUseProp(const std::vector<PropEntry>& entries,
                     const std::function<bool(const Foundation::Long2& diamonds)>& canPayDiamonds) const;

 protected:
  void ReadFile() override;
};
