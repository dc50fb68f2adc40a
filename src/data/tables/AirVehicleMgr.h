#pragma once
#include <memory>
#include <vector>

#include "data/tables/AirVehicleConfig.h"
#include "data/tables/ConfigManager.h"

// The air vehicles in build order. Its table is optional: a failed read leaves no vehicles.
class AirVehicleMgr : public TableManager<AirVehicleMgr> {
 public:
  std::vector<std::shared_ptr<AirVehicleConfig>> configList;

  int MaxConfigCount() const { return static_cast<int>(configList.size()); }
  std::shared_ptr<AirVehicleConfig> GetConfigByIndex(int index) const;
  std::shared_ptr<AirVehicleConfig> GetConfigById(int id) const;

 protected:
  void ReadFile() override;
};
