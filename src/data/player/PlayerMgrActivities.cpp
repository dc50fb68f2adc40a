// Time-driven shares of the record: activity runs, offline income, online time and retention reports.
// Dates are UTC calendar dates of the game's clock, so days change at midnight UTC.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "data/player/PlayerMgr.h"
#include "engine/math/Random.h"

using Foundation::Long2;

namespace {

// Keeps the activity runs on the player record and turns the record's timestamps into offline
// income, online seconds and retention reports. An activity entry is created by a refresh or an
// add, reset when a run starts, advanced by each upgrade and closed at the end, where its progress
// picks the reward. Offline amounts come from loginTime minus leaveTime, while online time is
// measured from the same loginTime, so the order in which those fields are read and rewritten
// matters. The retention checks compare calendar days since firstLoginTime and pass through
// ReportAdjust.
constexpr int kActivityTwo = 2;
constexpr int kNoRank = -1;

int LeaderKills() {
  return engine::Random::range(95, 100);
}

// Negative spans become 0 and spans beyond the int range become its maximum. The clamp is done in
// 64 bits, before the cast, because narrowing first could wrap a long span into a small or
// negative number.
int SaturatedSeconds(engine::TimeSpan span) {
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

int ActivityRankOf(const PlayerTables& tables, int killNum) {
  return tables.activityRules ? tables.activityRules->GetActivityRank(killNum) : kNoRank;
}

}  // namespace

// ---- activities

void PlayerMgr::RefreshActivityData() {
  // Rebuilds the list from nothing, so the progress, counts and ranks of earlier entries are
  // dropped. AddActivityData is the variant that keeps them.
  Player& p = *_player;
  p.activityPlayers.clear();
  const engine::DateTime now = Now();
  for (const auto& row : _tables->activities) {
    const bool always = PlayerTables::isAlwaysOpen(*row);
    if (!always && !_tables->isTermActivity(*row, now)) continue;
    auto entry = std::make_shared<ActivityPlayer>();
    entry->configId = row->id;
    // A new entry counts as finished until OnActivityProgressStart opens a run; otherwise
    // IsHaveActivity would report it as a run in progress.
    entry->isFinish = true;
    entry->activityRank = ActivityRankOf(*_tables, 0);
    entry->acitvityKillNum_first = LeaderKills();
    // Always-open rows also copy their rank and leader kills to the player itself; with several
    // such rows, the last one in the table wins.
    if (always) {
      p.activityRank = entry->activityRank;
      p.acitvityKillNum_first = entry->acitvityKillNum_first;
    }
    p.activityPlayers.push_back(entry);
  }
}

void PlayerMgr::AddActivityData() {
  const engine::DateTime now = Now();
  for (const auto& row : _tables->activities) {
    // Rows that already have an entry are skipped, so repeated calls add no duplicates and leave
    // running activities untouched.
    if (GetActivityPlayerById(row->id) || !_tables->isTermActivity(*row, now)) continue;
    auto entry = std::make_shared<ActivityPlayer>();
    entry->configId = row->id;
    entry->isFinish = true;
    entry->activityRank = 10000;
    entry->acitvityKillNum_first = 100;
    _player->activityPlayers.push_back(entry);
  }
}

// The result shares the record's own entry, so writes through it change the player. Callers must
// handle null for an id that has no entry.
std::shared_ptr<ActivityPlayer> PlayerMgr::GetActivityPlayerById(int configId) const {
  for (const auto& entry : _player->activityPlayers)
    if (entry->configId == configId) return entry;
  return nullptr;
}

void PlayerMgr::OnActivityProgressStart(int activityId) {
  auto entry = GetActivityPlayerById(activityId);
  if (!entry) return;
  auto row = _tables->activityById(activityId);
  // Clears only what belongs to one run. Rank, leader kills and chanllegeCount carry over from
  // earlier runs.
  entry->isFinish = false;
  entry->finishNum = 0;
  entry->progress = 0;
  entry->remainTime = row ? row->challengeTime : 0;
}

void PlayerMgr::OnActivityProgressUpgrade(int activityId) {
  if (auto entry = GetActivityPlayerById(activityId)) {
    if (activityId == kActivityTwo && IsTermActivity(kActivityTwo))
      OnTaskDataChanged(QuestType::WinBoss_Activity_2, 1);
    entry->finishNum += 1;
    // maxFinishCount is the best single run over all activities, as finishNum restarts at 0 with
    // each run.
    _player->maxFinishCount = std::max(_player->maxFinishCount, entry->finishNum);
    if (_tables->activityRules) {
      if (auto step = _tables->activityRules->GetActivityParaByIdKillCount(activityId, entry->finishNum))
        entry->progress += step->addPro;
    }
    const int rank = ActivityRankOf(*_tables, entry->finishNum);
    if (rank != kNoRank) {
      // With a rank from the rules, first place needs strictly more kills than the leader. With 98
      // leader kills, 98 keeps the table's rank and 99 gives rank 1.
      entry->activityRank = entry->finishNum > entry->acitvityKillNum_first ? 1 : rank;
    } else if (entry->finishNum >= entry->acitvityKillNum_first) {
      // Without a rank from the rules, drawing level is enough: 98 kills against a leader's 98
      // give rank 1.
      entry->activityRank = 1;
    } else {
      // Below the leader the rank improves by a random step but stops at 2, keeping first place
      // for those who reach the leader's kills. From rank 3, a step of 2 would give 1 and is held
      // at 2.
      entry->activityRank = std::max(2, entry->activityRank - engine::Random::range(1, 3));
    }
  }
  // Raised even when the activity has no entry, so handlers can't assume that anything changed.
  Raise(EnumEventType::Event_Activity_ProgressUpgrade);
}

void PlayerMgr::OnActivityProgressBack(int activityId, float remainTime) {
  if (auto entry = GetActivityPlayerById(activityId)) entry->remainTime = remainTime;
}

std::shared_ptr<ActivityRewardConfig> PlayerMgr::OnActivityProgressEnd(int activityId) {
  auto entry = GetActivityPlayerById(activityId);
  if (!entry) return nullptr;
  if (activityId == kActivityTwo && IsTermActivity(kActivityTwo)) {
    OnTaskDataChanged(QuestType::Join_Activity_2, 1);
    OnTaskDataChanged(QuestType::Take_Activity_2, 1);
  }
  // Set before the event, so handlers that ask IsHaveActivity already see the run as closed.
  entry->isFinish = true;
  Raise(EnumEventType::Event_Activity_End);
  return _tables->activityRules
             ? _tables->activityRules->GetRewardByIdProgress(entry->configId, entry->progress)
             : nullptr;
}

bool PlayerMgr::IsHaveActivity() const {
  for (const auto& entry : _player->activityPlayers) {
    auto row = _tables->activityById(entry->configId);
    // True while any entry has challenges left or a run still open. An entry whose row is gone
    // from the table counts only through its open run.
    if ((row && entry->chanllegeCount < row->challengeCount) || !entry->isFinish) return true;
  }
  return false;
}

void PlayerMgr::LoginAcitvity() {
  if (!IsTermActivity(kActivityTwo)) return;
  // leaveTime must still hold the end of the previous session here. The second test below lets the
  // first login count even when both dates are equal.
  const bool otherDay = engine::datetime::date(_player->leaveTime) != engine::datetime::date(Now());
  if (otherDay || _player->loginDay_Activity_2_ach == 0) OnTaskDataChanged(QuestType::LoginDay_Activity_2, 1);
}

// ---- offline income and online time

// 64-bit span, never below 0 (a clock set back), saturated before the cap.
int PlayerMgr::GetOfflineTime() const {
  // Example with a cap of 7200: 10000 seconds away give 7200, and 3000 stay 3000. A negative cap
  // is treated as 0.
  int seconds = SaturatedSeconds(_player->loginTime - _player->leaveTime);
  if (_tables->income && seconds > _tables->income->offlineMaxTime)
    seconds = std::max(0, _tables->income->offlineMaxTime);
  return seconds;
}

bool PlayerMgr::ShouldShowOffline() const {
  // Without an income table the minimum is 0, and since the offline time is never negative the
  // answer is then true.
  const int minTime = _tables->income ? _tables->income->offlineMinTime : 0;
  return GetOfflineTime() >= minTime;
}

// The vehicle being built when complete, else the one before it.
std::shared_ptr<AirVehicleConfig> PlayerMgr::OfflinePayingVehicle() const {
  const int building = GetCurBuildAirId();
  return _tables->airVehicleById(IsAirVehicleComplete(building) ? building : building - 1);
}

Long2 PlayerMgr::GetOfflineIncome() const {
  if (!ShouldShowOffline()) return Long2();
  const int t = GetOfflineTime();
  // The base pay is 100 coins per 300 seconds, so 600 seconds give 200. The product is formed in
  // 64 bits because a long absence times 100 would overflow an int.
  Long2 coins(static_cast<std::int64_t>(t) * 100 / 300);
  // The vehicle's moneyAdd is likewise an amount per 300 seconds, added on top of the base pay;
  // with no paying vehicle only the base remains.
  if (auto vehicle = OfflinePayingVehicle()) coins = coins + Long2(vehicle->moneyAdd) * t / 300;
  return coins;
}

Long2 PlayerMgr::GetOfflineDiamond() const {
  if (!ShouldShowOffline()) return Long2();
  auto vehicle = OfflinePayingVehicle();
  // diamondAdd is an hourly amount, multiplied before dividing so that part hours count: 4 per
  // hour over 1800 seconds is 2.
  return vehicle ? Long2(vehicle->diamondAdd) * GetOfflineTime() / 3600 : Long2();
}

int PlayerMgr::TakeOnlineSeconds(bool restart) {
  const engine::DateTime now = Now();
  const int seconds = SaturatedSeconds(now - _player->loginTime);
  // Restarting moves loginTime, which GetOfflineTime also subtracts from, so offline amounts must
  // be read first. Without a restart the next call counts the same seconds again.
  if (restart) _player->loginTime = now;
  return seconds;
}

void PlayerMgr::CountOnlineTime(bool restart) {
  // Taken once for both quests: after a restart, a second call would measure from the new
  // loginTime and return about 0.
  const int seconds = TakeOnlineSeconds(restart);
  OnTaskDataChanged(QuestType::OnlineTime, seconds);
  OnTaskDataChanged(QuestType::AllOnlineTime, seconds);
}

// ---- retention analytics

int PlayerMgr::DaysToNow(engine::DateTime time) const {
  using std::chrono::days;
  // Both times are floored to their day before subtracting, so this counts midnights, not 24-hour
  // periods: 23:59 to 00:01 is 1. A time on a later date than now gives a negative number.
  const auto from = std::chrono::floor<days>(time);
  const auto to = std::chrono::floor<days>(Now());
  return static_cast<int>((to - from).count());
}

void PlayerMgr::ReportAdjust(int type, int param1, bool isSetOrderId) {
  if (_services.reportAttribution)
    _services.reportAttribution(static_cast<AdjustContentType>(type), param1, isSetOrderId);
}

void PlayerMgr::CheckLoginDay() {
  CheckSecondLoginAdjust();
  CheckThirdLoginAdjust();
  CheckSevenLoginAdjust();
}

void PlayerMgr::CheckSecondLoginAdjust() {
  if (DaysToNow(_player->firstLoginTime) == 1) ReportAdjust(int(AdjustContentType::SecondDayLogin), -1, true);
}

void PlayerMgr::CheckThirdLoginAdjust() {
  if (DaysToNow(_player->firstLoginTime) == 3) ReportAdjust(int(AdjustContentType::ThirdDayLogin), -1, true);
}

void PlayerMgr::CheckSevenLoginAdjust() {
  if (DaysToNow(_player->firstLoginTime) == 7)
    ReportAdjust(int(AdjustContentType::SeventhDayLogin), -1, true);
}

void PlayerMgr::CheckPassLevelAdjust() {
  // pveLv is the level now reached, so the level passed is one less: after moving from 7 to 8 this
  // reports 7. The level must be advanced before the call.
  ReportAdjust(int(AdjustContentType::PassLevel), _player->pveLv - 1, false);
}

void PlayerMgr::UpdateAdjustWatchAd() {
  // lastAdsTime must still hold the previous ad's time. If it were set to now first, the day
  // difference would be 0 and yesterday's count would carry on.
  if (DaysToNow(_player->lastAdsTime) > 0) _player->adjust_dailyWatchAd = 0;
  _player->adjust_dailyWatchAd += 1;
}

void PlayerMgr::CheckWatchAdAdjust() {
  // Reports the count as it stands, so UpdateAdjustWatchAd has to run first for the current ad to
  // be included.
  const int day = DaysToNow(_player->firstLoginTime);
  if (day == 0) ReportAdjust(int(AdjustContentType::FirstDayWatchAd), _player->adjust_dailyWatchAd, false);
  if (day == 1) ReportAdjust(int(AdjustContentType::SecondDayWatchAd), _player->adjust_dailyWatchAd, false);
}

void PlayerMgr::CheckGameTimeAdjust() {
  Player& p = *_player;
  const int day = DaysToNow(p.firstLoginTime);
  if (day != 0 && day != 1) return;
  const int t = p.onlineTime_daily;
  const int type = int(day == 0 ? AdjustContentType::FirstDayGameTime : AdjustContentType::SecondDayGameTime);
  // The flag lives on the player, so a threshold is reported once until that flag is cleared. A
  // single call can report several: 1500 seconds pass both 20 and 25 minutes.
  auto reportOnce = [&](int minutes, bool& flag) {
    if (t >= minutes * 60 && !flag) {
      ReportAdjust(type, minutes, false);
      flag = true;
    }
  };
  reportOnce(20, p.isCheckOnline20);
  reportOnce(25, p.isCheckOnline25);
  if (day == 1) {
    reportOnce(15, p.isCheckOnline15);
  } else {
    reportOnce(30, p.isCheckOnline30);
  }
}
