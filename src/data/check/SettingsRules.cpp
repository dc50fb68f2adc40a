// Offline income, common settings, air vehicles, notifications, the guide and the unit suffixes.
#include "data/check/TableRules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace datacheck {

namespace {

constexpr double kDaySeconds = 24 * 3600;

// A setting the game counts, waits or multiplies by, and the range in which it still makes sense.
struct Bounded {
  // The column name that the issue shows.
  const char* field;
  double value;
  // Both limits belong to the allowed range.
  double low;
  double high;
};

// Takes a row's settings as one list and reports each value outside its range, so one bad setting
// does not hide the next.
void CheckBounds(DataCheck& c, const std::string& table, int row, std::initializer_list<Bounded> settings) {
  for (const Bounded& s : settings)
    if (!(s.value >= s.low && s.value <= s.high))  // NaN fails too
      c.Issue(table, row, s.field, fmt::format("must be {} to {}, is {}", s.low, s.high, s.value));
}

void CheckIncome(DataCheck& c) {
  const std::string table = c.Path("IncomeConfig");
  c.RequireRows(table, c.income.size(), 1);
  // RequireRows has dealt with the missing row; going on would read row 0 of an empty list. Only
  // row 0 is checked below.
  if (c.income.empty()) return;
  const IncomeConfig& income = *c.income[0];
  auto times = Split(income.trunRewardTimes, ',');
  // The integer test guards the conversion. "1,2,3,4,5,6" fails on the count, and "1,2,3,4,5,6,0"
  // fails on the zero.
  if (times.size() != 7 || !std::all_of(times.begin(), times.end(),
                                        [](const auto& t) { return IsInteger(t) && std::stoi(t) > 0; }))
    c.Issue(table, 0, "trunRewardTimes", "needs exactly seven positive integers");
  // The double() casts are needed, because a braced list refuses an int that would have to be
  // narrowed. The lower limit of offlineMaxTime follows offlineMinTime: a minimum of 7200 s asks
  // for at least 7200, and a minimum of 0 still asks for 1. The upper limit is 30 days, or 2592000
  // s.
  CheckBounds(c, table, 0,
              {{"offlineAdMul", double(income.offlineAdMul), 1, 1000},
               {"offlineMinTime", double(income.offlineMinTime), 0, kDaySeconds},
               // Also the delay of the notice that the offline income is full.
               {"offlineMaxTime", double(income.offlineMaxTime), double(std::max(income.offlineMinTime, 1)),
                30 * kDaySeconds}});
}

void CheckCommon(DataCheck& c) {
  const std::string table = c.Path("WexCommonUtil");
  c.RequireRows(table, c.common.size(), 1);
  if (c.common.empty()) return;
  const WexCommonUtil& common = *c.common[0];
  // This setting is held as text, so it goes through the amount check rather than the numeric
  // bounds below.
  c.CheckAmount(table, 0, "boomDiamondNum", common.boomDiamondNum);
  CheckBounds(c, table, 0,
              {// A repeating timer: 0 would run it every frame.
               {"networkTime", double(common.networkTime), 1, kDaySeconds},
               {"firstGoodWinLv", double(common.firstGoodWinLv), 0, 1e6},
               {"secondGoodWinLv", double(common.secondGoodWinLv), 0, 1e6},
               {"showRemoveAdsLv", double(common.showRemoveAdsLv), 0, 1e6}});
}

}  // namespace

// Runs the two single-row tables through their helpers, then checks the remaining tables here, one
// after the other. The blocks share no results, so an issue in one does not stop the next.
void CheckSettings(DataCheck& c) {
  CheckIncome(c);
  CheckCommon(c);
  const std::string vehicleTable = c.Path("AirVehicleConfig");
  c.RequireRows(vehicleTable, c.vehicles.size(), 1);
  c.CheckRunsFromOne(vehicleTable, c.vehicles, "id", [](const AirVehicleConfig& v) { return v.id; });
  for (std::size_t i = 0; i < c.vehicles.size(); ++i) {
    c.CheckAmount(vehicleTable, static_cast<int>(i), "moneyAdd", c.vehicles[i]->moneyAdd);
    c.CheckAmount(vehicleTable, static_cast<int>(i), "diamondAdd", c.vehicles[i]->diamondAdd);
    CheckBounds(c, vehicleTable, static_cast<int>(i),
                {{"pieceCount", double(c.vehicles[i]->pieceCount), 1, 10000}});
  }
  const std::string noteTable = c.Path("NotificationInfoData");
  // One row of each type is enough, and further types are not reported. A table that was read but
  // holds no rows gets both issues.
  for (int type : {1, 2})
    if (c.Loaded(noteTable) && std::none_of(c.notifications.begin(), c.notifications.end(),
                                            [&](const auto& n) { return n->type == type; }))
      c.Issue(noteTable, -1, "type", fmt::format("needs a row of type {}", type));
  // Both 0 and 11 are accepted.
  for (std::size_t i = 0; i < c.notifications.size(); ++i)
    if (c.notifications[i]->triggerTime < 0 || c.notifications[i]->triggerTime > 11)
      c.Issue(noteTable, static_cast<int>(i), "triggerTime", "must be 0 to 11");
  // The ids are compared as a whole sequence, so a missing, extra or swapped step fails. Step 103
  // belongs at the very end, after 302. A new step has to be added to both the list and the
  // message below.
  std::vector<int> steps;
  for (const auto& g : c.guide) steps.push_back(g->id);
  if (c.Loaded(c.Path("GuideConfig")) &&
      steps != std::vector<int>{101, 102, 201, 202, 203, 204, 205, 301, 302, 103})
    c.Issue(c.Path("GuideConfig"), -1, "id",
            "the guide steps must be 101, 102, 201, 202, 203, 204, 205, 301, 302, 103");
  const std::string unitTable = c.Path("UnitConvert");
  c.RequireRows(unitTable, c.units.size(), 1);
  // The group number must equal the row index: row 0 holds group 0, row 1 group 1. A row left out
  // in the middle therefore makes every later row report too.
  for (std::size_t i = 0; i < c.units.size(); ++i)
    if (c.units[i]->x != static_cast<int>(i))
      c.Issue(unitTable, static_cast<int>(i), "x",
              fmt::format("expected group {}, found {}", i, c.units[i]->x));
  // Group 0 stands for values without a suffix, so any text there is an issue.
  if (!c.units.empty() && !c.units[0]->y.empty()) c.Issue(unitTable, 0, "y", "group 0 has no suffix");
}

}  // namespace datacheck
