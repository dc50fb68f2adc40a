// Offline income, common settings, air vehicles, notifications, the guide and the unit suffixes.
#include "data/check/TableRules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace datacheck {

void CheckSettings(DataCheck& c) {
  const std::string incomeTable = c.Path("IncomeConfig");
  c.RequireRows(incomeTable, c.income.size(), 1);
  if (!c.income.empty()) {
    auto times = Split(c.income[0]->trunRewardTimes, ',');
    if (times.size() != 7 || !std::all_of(times.begin(), times.end(),
                                          [](const auto& t) { return IsInteger(t) && std::stoi(t) > 0; }))
      c.Issue(incomeTable, 0, "trunRewardTimes", "needs exactly seven positive integers");
  }
  c.RequireRows(c.Path("WexCommonUtil"), c.common.size(), 1);
  if (!c.common.empty())
    c.CheckAmount(c.Path("WexCommonUtil"), 0, "boomDiamondNum", c.common[0]->boomDiamondNum);
  const std::string vehicleTable = c.Path("AirVehicleConfig");
  c.RequireRows(vehicleTable, c.vehicles.size(), 1);
  c.CheckRunsFromOne(vehicleTable, c.vehicles, "id", [](const AirVehicleConfig& v) { return v.id; });
  for (std::size_t i = 0; i < c.vehicles.size(); ++i) {
    c.CheckAmount(vehicleTable, static_cast<int>(i), "moneyAdd", c.vehicles[i]->moneyAdd);
    c.CheckAmount(vehicleTable, static_cast<int>(i), "diamondAdd", c.vehicles[i]->diamondAdd);
    if (c.vehicles[i]->pieceCount <= 0)
      c.Issue(vehicleTable, static_cast<int>(i), "pieceCount", "must be above 0");
  }
  const std::string noteTable = c.Path("NotificationInfoData");
  for (int type : {1, 2})
    if (c.Loaded(noteTable) && std::none_of(c.notifications.begin(), c.notifications.end(),
                                            [&](const auto& n) { return n->type == type; }))
      c.Issue(noteTable, -1, "type", fmt::format("needs a row of type {}", type));
  for (std::size_t i = 0; i < c.notifications.size(); ++i)
    if (c.notifications[i]->triggerTime < 0 || c.notifications[i]->triggerTime > 11)
      c.Issue(noteTable, static_cast<int>(i), "triggerTime", "must be 0 to 11");
  std::vector<int> steps;
  for (const auto& g : c.guide) steps.push_back(g->id);
  if (c.Loaded(c.Path("GuideConfig")) &&
      steps != std::vector<int>{101, 102, 201, 202, 203, 204, 205, 301, 302, 103})
    c.Issue(c.Path("GuideConfig"), -1, "id",
            "the guide steps must be 101, 102, 201, 202, 203, 204, 205, 301, 302, 103");
  const std::string unitTable = c.Path("UnitConvert");
  c.RequireRows(unitTable, c.units.size(), 1);
  for (std::size_t i = 0; i < c.units.size(); ++i)
    if (c.units[i]->x != static_cast<int>(i))
      c.Issue(unitTable, static_cast<int>(i), "x",
              fmt::format("expected group {}, found {}", i, c.units[i]->x));
  if (!c.units.empty() && !c.units[0]->y.empty()) c.Issue(unitTable, 0, "y", "group 0 has no suffix");
}

}  // namespace datacheck
