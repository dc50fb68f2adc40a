/*
 * Turns a vehicle's table row into hourly income: moneyAdd 50 gives 1200 + 50 * 3600 / 300 = 1800
 * coins.
 */
#include "windows/build/AirVehicleIncome.h"

Foundation::Long2 AirVehicleIncome::CoinsPerHour(const std::shared_ptr<AirVehicleConfig>& vehicle) {
  const Foundation::Long2 base(kBaseCoinsPerHour);
  return vehicle ? base + Foundation::Long2(vehicle->moneyAdd) * 3600 / 300 : base;
}

Foundation::Long2 AirVehicleIncome::DiamondsPerHour(const std::shared_ptr<AirVehicleConfig>& vehicle) {
  return vehicle ? Foundation::Long2(vehicle->diamondAdd) : Foundation::Long2();
}
