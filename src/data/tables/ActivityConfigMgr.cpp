/*
 * Loads the activity tables and answers lookups on them by activity, kill count, progress, level
 * and date. ReadFile fills the lists and groups tuning steps and rewards by activity id; the
 * lookups then only read them. Steps and rewards are searched from the end, so each group must
 * ascend in file order for the highest value reached to win. Power bands are searched from the
 * front, where the first match wins.
 */
#include "data/tables/ActivityConfigMgr.h"

#include <fmt/format.h>
#include <charconv>

#include "core/LogUtility.h"
#include "data/tables/Files.h"
#include "data/tables/TableRandom.h"

namespace {

// Gives null for an unknown activity and for an empty group alike, so callers may use front() and
// size() - 1 without a further check.
template <class T>
const std::vector<std::shared_ptr<T>>* RowsOf(const std::map<int, std::vector<std::shared_ptr<T>>>& groups,
                                              int activityId) {
  auto it = groups.find(activityId);
  return it == groups.end() || it->second.empty() ? nullptr : &it->second;
}

// Position of the last threshold reached, or -1.
int ReachedIndex(const std::vector<std::shared_ptr<ActivityRewardConfig>>& thresholds, int progress) {
  // With thresholds 10, 20, 30 and progress 25, index 2 fails and index 1 is returned; progress 5
  // reaches none and gives -1. The index is signed so that the loop can end below 0.
  for (int i = static_cast<int>(thresholds.size()) - 1; i >= 0; --i)
    if (thresholds[i]->progress <= progress) return i;
  return -1;
}

}  // namespace

void ActivityConfigMgr::ReadFile() {
  const Files& files = Files::Get();
  activityConfigs = ReadRows<ActivityConfig>(files.activityConfig);
  for (const auto& row : ReadRows<ActivityParaConfig>(files.activityParaConfig))
    activityParas[row->activityId].push_back(row);
  for (const auto& row : ReadRows<ActivityRewardConfig>(files.activityRewardConfig))
    activityRewards[row->activityId].push_back(row);
  activityRankConfigs = ReadRows<ActivityRankingConfig>(files.activityRankingConfig);
  activityPowerConfigs = ReadRows<ActivityPowerConfig>(files.activityPowerConfig);
}

std::shared_ptr<ActivityConfig> ActivityConfigMgr::GetActivityConfigById(int activityId) const {
  for (const auto& row : activityConfigs)
    if (row->id == activityId) return row;
  return nullptr;
}

// With steps at 0, 5 and 10 kills, 7 kills selects the step at 5. Null means the activity has no
// steps or the count is below all of them.
std::shared_ptr<ActivityParaConfig> ActivityConfigMgr::GetActivityParaByIdKillCount(int activityId,
                                                                                    int killNum) const {
  const auto* steps = RowsOf(activityParas, activityId);
  if (!steps) return nullptr;
  for (auto it = steps->rbegin(); it != steps->rend(); ++it)
    if ((*it)->killCount <= killNum) return *it;
  return nullptr;
}

std::shared_ptr<ActivityRewardConfig> ActivityConfigMgr::GetRewardByIdProgress(int activityId,
                                                                               int progress) const {
  const auto* thresholds = RowsOf(activityRewards, activityId);
  if (!thresholds) return nullptr;
  const int reached = ReachedIndex(*thresholds, progress);
  return reached < 0 ? nullptr : (*thresholds)[reached];
}

// With thresholds 10, 20, 30: progress 5 gives the row of 10, progress 10 gives the row of 20, and
// progress 35 gives the row of 30 again. Past the end the last reward repeats, so null means only
// that the activity has no rewards.
std::shared_ptr<ActivityRewardConfig> ActivityConfigMgr::GetNextRewardByIdProgress(int activityId,
                                                                                   int progress) const {
  const auto* thresholds = RowsOf(activityRewards, activityId);
  if (!thresholds) return nullptr;
  const int reached = ReachedIndex(*thresholds, progress);
  if (reached < 0) return thresholds->front();
  const int last = static_cast<int>(thresholds->size()) - 1;
  return (*thresholds)[reached < last ? reached + 1 : last];
}

int ActivityConfigMgr::GetActivityRank(int killNum) const {
  // The match is exact, so a kill count without its own row gives -1 and not the nearest band.
  // upSection is passed first, as the lower bound of the draw.
  for (const auto& band : activityRankConfigs)
    if (band->killNum == killNum) return TableRandom::Range(band->upSection, band->downSection);
  return -1;
}

std::shared_ptr<ActivityPowerConfig> ActivityConfigMgr::GetActivityPowerConfigByLv(int pveLv,
                                                                                   int playerLevel) const {
  const int lv = pveLv == -1 ? playerLevel : pveLv;
  for (const auto& band : activityPowerConfigs)
    if (band->downSection <= lv && lv <= band->upSection) return band;
  // A level outside all bands takes the last row in the file. With bands 1 to 10 and 11 to 20,
  // level 25 gets the second. The error below is therefore logged only when the table is empty.
  if (!activityPowerConfigs.empty()) return activityPowerConfigs.back();
  Foundation::LogUtility::LogError(fmt::format("{}找不到对应的ActivityPowerConfig", lv));
  return nullptr;
}

int ActivityConfigMgr::GetPowerByLv(int pveLv, int playerLevel) const {
  auto band = GetActivityPowerConfigByLv(pveLv, playerLevel);
  return band ? band->power : 0;
}

float ActivityConfigMgr::GetFireCDByLv(int pveLv, int playerLevel) const {
  auto band = GetActivityPowerConfigByLv(pveLv, playerLevel);
  // Without any band the cooldown falls back to 1 and not to 0, unlike the power above.
  return band ? band->fireCd : 1.0f;
}

std::optional<std::chrono::sys_days> ActivityConfigMgr::ParseDateText(std::string_view text) {
  int parts[3] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, error] = std::from_chars(at, end, parts[i]);
    // from_chars skips no leading spaces, so "2024, 5,1" fails here at the second number.
    if (error != std::errc()) return std::nullopt;
    at = next;
    if (i < 2) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  // Text left after the third number, such as a fourth part, makes the whole date unreadable.
  if (at != end) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(parts[0]), std::chrono::month(parts[1]),
                                         std::chrono::day(parts[2])};
  // from_chars accepts a minus sign, and a negative number could wrap into a valid month or day
  // when made unsigned, so the plain integers are tested too. ok() then rejects dates such as
  // 2024,2,30.
  if (parts[1] < 1 || parts[2] < 1 || !date.ok()) return std::nullopt;
  return std::chrono::sys_days(date);
}

bool ActivityConfigMgr::IsTermActivity(int activityId, std::chrono::system_clock::time_point now) const {
  auto activity = GetActivityConfigById(activityId);
  if (!activity) return false;
  // This test must precede the parsing: "-1" is no date, so an activity that is always open would
  // otherwise count as broken.
  if (activity->startTime == "-1") return true;
  auto start = ParseDateText(activity->startTime);
  auto end = ParseDateText(activity->endTime);
  if (!start || !end) {
    // A broken date keeps the activity closed rather than open for ever.
    Foundation::LogUtility::LogError(fmt::format("activity {} has unreadable dates \"{}\" to \"{}\"",
                                                 activityId, activity->startTime, activity->endTime));
    return false;
  }
  return *start <= now && now <= *end;
}
