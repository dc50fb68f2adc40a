#pragma once
// The income per hour a vehicle puts in force, as the build window and its income popup show it: coins
// 1200 + 12 x moneyAdd (100 and moneyAdd per 300 s), diamonds diamondAdd; 1200 and 0 with no vehicle.
#include <memory>

#include "core/Long2.h"
#include "data/tables/AirVehicleConfig.h"

struct AirVehicleIncome {
  static constexpr int kBaseCoinsPerHour = 1200;

  static Foundation::Long2 CoinsPerHour(const std::shared_ptr<AirVehicleConfig>& vehicle);
  static Foundation::Long2 DiamondsPerHour(const std::shared_ptr<AirVehicleConfig>& vehicle);
};
