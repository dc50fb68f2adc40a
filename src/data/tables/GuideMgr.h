#pragma once
#include <memory>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/GuideConfig.h"

// The first-run guide steps in step order.
class GuideMgr : public TableManager<GuideMgr> {
 public:
  std::vector<std::shared_ptr<GuideConfig>> guideConfigs;

  const std::vector<std::shared_ptr<GuideConfig>>& GuideConfigs() const { return guideConfigs; }
  // The id of the row after the first row with `id`; -1 when there is none.
  int GetNextGuideId(int id) const;

 protected:
  void ReadFile() override;
};
