#pragma once
// The four power lines: every row, and the player's current row of each line.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/Long2.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/PowerInfo.h"

class PowerInfoMgr : public TableManager<PowerInfoMgr> {
 public:
  using CanAfford = std::function<bool(CoinType, const Foundation::Long2& price)>;

  std::map<PowerType, std::shared_ptr<PowerInfo>> powerDict;
  std::map<PowerType, std::vector<std::shared_ptr<PowerInfo>>> allPowerDict;
  std::vector<std::shared_ptr<PowerInfo>> allPowers;
  // Lines in the order they first appear in the file.
  std::vector<PowerType> lineOrder;

  const std::map<PowerType, std::vector<std::shared_ptr<PowerInfo>>>& AllPowerDict() const {
    return allPowerDict;
  }
  const std::vector<std::shared_ptr<PowerInfo>>& AllPowers() const { return allPowers; }

  // Null for a line without rows.
  std::shared_ptr<PowerInfo> GetPower(PowerType type) const;
  std::shared_ptr<PowerInfo> GetPowerByTypeLv(PowerType type, int lv) const;
  bool IsMaxPowerLv(PowerType type, int lv) const;
  void PowerUpgrade(PowerType type, int lv);
  // The player's saved (line, level) entries, in saved order.
  void LoadPlayerPower(const std::vector<std::pair<PowerType, int>>& savedLevels);
  // The power badge: a line below its top whose next price the player can pay in the current row's coin.
  bool IsHaveUpPower(bool inActivityMode, const CanAfford& canAfford) const;

 protected:
  void ReadFile() override;
};
