#pragma once
#include <memory>

#include "data/tables/ConfigManager.h"
#include "data/tables/WexCommonUtil.h"

// The common game settings: row 0 of its table.
class WexCommonUtilMgr : public TableManager<WexCommonUtilMgr> {
 public:
  std::shared_ptr<WexCommonUtil> wexCommonUtil;
  const std::shared_ptr<WexCommonUtil>& CommonUtil() const { return wexCommonUtil; }

 protected:
  void ReadFile() override;
};
