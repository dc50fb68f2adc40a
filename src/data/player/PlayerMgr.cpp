// Loading, checking, day change and saving of the player record.
#include "data/player/PlayerMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerJson.h"
#include "data/player/PlayerSaveError.h"
#include "data/player/SavePassword.h"
#include "engine/time/Clock.h"

using Foundation::LogUtility;
using Foundation::Long2;

namespace {

// Valid indexes are 0 to 9; Validate replaces a saved index outside them.
constexpr int kLanguageCount = 10;
constexpr int kCountryCount = 199;  // flag indexes of the settings window

// For hooks that may be unconnected: an empty std::function would throw when called, so it is
// skipped instead.
template <class F>
void Call(const F& step) {
  if (step) step();
}
template <class F, class A>
void Call(const F& step, A arg) {
  if (step) step(arg);
}
// A step a test may stand in for; the manager's own operation otherwise.
template <class F, class Own>
void StepOr(const F& standIn, Own own) {
  if (standIn) {
    standIn();
  } else {
    own();
  }
}
template <class F, class Own, class A>
void StepOr(const F& standIn, Own own, A arg) {
  if (standIn) {
    standIn(arg);
  } else {
    own(arg);
  }
}

// "20260301T235958Z": a file-name-safe UTC stamp.
std::string FileStamp(engine::DateTime t) {
  using namespace engine::datetime;
  // Zero padding keeps every part at a fixed width, so names sort by time. The stamp is exact only
  // to the second, which is why MoveAsideUnreadable also needs a counter.
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", year(t), month(t), day(t), hour(t), minute(t),
                     second(t));
}

// Zero itself passes; only amounts below it are replaced, and the log keeps the old value.
void ClampAmount(Long2& amount, const char* field) {
  if (amount < Long2()) {
    LogUtility::LogWarning(fmt::format("PlayerMgr: {} {} is below zero; using 0", field, amount.ToString()));
    amount = Long2();
  }
}

void ClampAtLeast(int& value, int low, const char* field) {
  if (value < low) {
    LogUtility::LogWarning(fmt::format("PlayerMgr: {} {} is below {}; using {}", field, value, low, low));
    value = low;
  }
}

// `count` is exclusive: with a count of 10, index 9 stays while 10 and -1 both become the
// fallback.
void CheckIndex(int& value, int count, int fallback, const char* field) {
  if (value < 0 || value >= count) {
    LogUtility::LogWarning(fmt::format("PlayerMgr: {} {} is out of range; using {}", field, value, fallback));
    value = fallback;
  }
}

template <class Rows>
bool HasSkinRow(const Rows& rows, int id) {
  return std::any_of(rows.begin(), rows.end(), [id](const auto& row) { return row->id == id; });
}

}  // namespace

std::vector<std::pair<const char*, bool>> PlayerMgrServices::Hooks() const {
  return {{"now", bool(now)},
          {"deviceLanguage", bool(deviceLanguage)},
          {"languageChanged", bool(languageChanged)},
          {"closeOpenAd", bool(closeOpenAd)},
          {"notifyVideoReady", bool(notifyVideoReady)},
          {"playAddBuildPieceAnim", bool(playAddBuildPieceAnim)},
          {"reportAttribution", bool(reportAttribution)},
          {"analyticsEvent", bool(analyticsEvent)}};
}

void PlayerMgr::Configure(std::shared_ptr<const PlayerTables> tables, PlayerMgrServices services) {
  // Null tables become empty ones, so _tables can be dereferenced everywhere without a check.
  // Validate then skips its skin checks, since no rows are there to compare with.
  _tables = tables ? std::move(tables) : std::make_shared<PlayerTables>();
  _services = std::move(services);
}

engine::SaveSettings PlayerMgr::SaveSettings() {
  return {engine::SaveEncryption::Aes, SavePassword::Current()};
}

// Day change, save times and file stamps all take their time from here, so connecting `now` moves
// them together.
engine::DateTime PlayerMgr::Now() const {
  return _services.now ? _services.now() : engine::Clock::utcNow();
}

void PlayerMgr::Raise(EnumEventType type) {
  BaseEventArgs args(type);
  Raise(args);
}

void PlayerMgr::Raise(BaseEventArgs& args) {
  EventDispatcher::Instance()->TriggerEvent(args);
}

// ---- load

void PlayerMgr::ReadFile() {
  // Cleared first, so that a load that throws leaves neither a file nor a record behind and
  // RecordPlayer then returns false.
  _esfile.reset();
  _player.reset();
  _readNotices.clear();
  auto file = std::make_unique<engine::SaveFile>(kFileName, SaveSettings());
  OpenRecord(*file);
  // Kept only once OpenRecord has succeeded. If it throws, the file object goes with it and
  // nothing can write over a save that wasn't read.
  _esfile = std::move(file);
  StepOr(_services.initTaskConfigId, [this] { InitTaskConfigId(); });
  // Needs lastDayChangeDate, which NewPlayer and Validate have filled by now. It runs before the
  // start lists, so a returning player's lists are first moved to the new day and then completed.
  FreshLastDayTime();
  if (_isNewPlayer) {
    FirstStartLists();
  } else {
    ReturningStartLists();
  }
  UpdatePlayerListData();
  InitUISkin();
  _player->loginTime = Now();
  // A failed write doesn't stop the start; the reason stays in _lastSaveError.
  WriteRecord();  // keeps leaveTime: offline time runs from the last save to this start
  if (_player->noAllAds) Call(_services.closeOpenAd);
}

// The save first, then its backup. An unreadable one is moved aside before anything can write over it.
// One that cannot even be checked or read stops the start before anything is moved or replaced.
void PlayerMgr::OpenRecord(engine::SaveFile& store) {
  StopIfInaccessible(store);
  std::string why;
  std::shared_ptr<Player> loaded = LoadRecord(store, why);
  if (!loaded) {
    engine::SaveFile backup(store.backupPath(), SaveSettings());
    // The backup is checked before the main save is moved, so an inaccessible backup stops the
    // start with both files still in place.
    StopIfInaccessible(backup);
    // A missing save has nothing to move. For a damaged one with a good backup, the file is moved
    // aside, the backup is loaded, and _readNotices gets two lines, one for each step.
    if (store.status() != engine::SaveStatus::Missing) MoveAsideUnreadable(store, why);
    // From here `why` holds the backup's reason; the one for the main save has been reported
    // already.
    loaded = LoadRecord(backup, why);
    if (loaded) {
      LogUtility::LogWarning("PlayerMgr: the player was restored from the backup save");
      _readNotices.push_back("the player was restored from the backup save " + backup.path().string());
    } else if (backup.status() != engine::SaveStatus::Missing) {
      MoveAsideUnreadable(backup, why);
    }
  }
  // True only when neither the save nor its backup gave a record. ReadFile uses it to choose
  // between the first-start and the returning lists.
  _isNewPlayer = !loaded;
  if (loaded) {
    _player = std::move(loaded);
    Validate(*_player);
  } else {
    LogUtility::LogInfo("PlayerMgr: no saved player; starting a new one");
    _player = NewPlayer();
  }
}

// A missing or damaged file passes, since OpenRecord can deal with both. Inaccessible means that
// the content is unknown, and going on could replace a good save with a new player.
void PlayerMgr::StopIfInaccessible(const engine::SaveFile& store) {
  if (store.status() == engine::SaveStatus::Inaccessible)
    throw PlayerSaveError("cannot read " + store.path().filename().string() + ": " + store.error());
}

// A record that is not the player's own, or holds a field that does not read, is damaged or was written
// by something else: taken field by field it would be a new player that the next save makes the backup.
std::shared_ptr<Player> PlayerMgr::LoadRecord(const engine::SaveFile& store, std::string& why) {
  // Set up front so that the early return on a bad status already carries the store's own reason.
  why = store.error();
  if (store.status() != engine::SaveStatus::Ok) return nullptr;
  std::optional<engine::SaveFile::Json> json = store.load(kKey);
  if (!json || !json->is_object()) {
    why = "no player record";
    return nullptr;
  }
  if (!PlayerJson::HoldsAnyField(*json)) {
    why = "the player record holds none of its fields";
    return nullptr;
  }
  std::vector<std::string> problems;
  std::shared_ptr<Player> player = PlayerJson::Read(*json, problems);
  // A single problem is enough to refuse the record, which sends OpenRecord on to the backup. With
  // three problems the reason quotes the first and adds "and 2 more".
  if (!problems.empty()) {
    why = "the player record fails its checks: " + problems.front();
    if (problems.size() > 1) why += fmt::format(" and {} more", problems.size() - 1);
    return nullptr;
  }
  return player;
}

// An unreadable save is kept for inspection or repair under a timestamped name, never overwritten.
void PlayerMgr::MoveAsideUnreadable(engine::SaveFile& store, const std::string& why) {
  const std::string name = store.path().filename().string();
  LogUtility::LogError("PlayerMgr: " + name + " cannot be read (" + why + "); moving it aside");
  std::string suffix = ".bad-" + FileStamp(Now());
  // With an error code the checks don't throw; a check that fails counts as a free name.
  std::error_code ec;
  // Looks for a free name: first ".bad-20260301T235958Z", then the same with "-2", "-3" and so on.
  // exists() follows links and reports a dangling one as absent, so is_symlink() is asked as well.
  for (int n = 2; std::filesystem::exists(store.path().string() + suffix, ec) ||
                  std::filesystem::is_symlink(store.path().string() + suffix, ec);
       ++n) {
    suffix = ".bad-" + FileStamp(Now()) + "-" + std::to_string(n);
  }
  // Throwing here stops the start before the first write, so the unreadable file stays where it
  // is.
  if (!store.moveAside(suffix)) throw PlayerSaveError("cannot move the unreadable " + name + " aside");
  _readNotices.push_back(name + " could not be read (" + why + "); it was moved aside as " +
                         store.path().string() + suffix);
}

std::shared_ptr<Player> PlayerMgr::NewPlayer() const {
  auto player = std::make_shared<Player>();
  // Read once, so that all the dates below agree even when the clock ticks over in between.
  engine::DateTime now = Now();
  player->playerName = "Player";
  player->isVolumePlay = true;
  player->isVolumePlay_Other = true;
  player->isVibrate = false;
  player->money = Long2();
  player->diamond = Long2(1) * 20;
  player->boomCount = 1;
  // Offline time counts from leaveTime, so a new player starts with none.
  player->leaveTime = now;
  player->firstLoginTime = now;
  player->lastPingFenDate = now;
  // Already today, so FreshLastDayTime finds no new day and the lists are built by FirstStartLists
  // instead.
  player->lastDayChangeDate = engine::datetime::date(now);
  return player;
}

// Values from the file are outside input: anything the code indexes or counts on is brought into range.
// Entries naming unknown rows stay in the record; the lookups skip them.
void PlayerMgr::Validate(Player& p) const {
  ClampAtLeast(p.pveLv, 1, "pveLv");
  // The fallback is the default of a freshly constructed Player, so it follows if that default
  // changes.
  CheckIndex(p.language, kLanguageCount, Player{}.language, "language");
  CheckIndex(p.country, kCountryCount, Player{}.country, "country");
  ClampAmount(p.money, "money");
  ClampAmount(p.diamond, "diamond");
  ClampAmount(p.suiPian_ball, "suiPian_ball");
  ClampAmount(p.suiPian_skin, "suiPian_skin");
  ClampAtLeast(p.boomCount, 0, "boomCount");
  ClampAtLeast(p.buildPieceCount, 0, "buildPieceCount");
  for (auto& [type, lv] : p.ballDecks) {
    // Empty when the tables give no top level for this cannon; then only the lower bound applies.
    // With a top of 10, a saved 12 becomes 10 and a saved 0 becomes 1. `lv` refers into the map,
    // so the change lands in the record.
    std::optional<int> top = _tables->topBallLv(type);
    ClampAtLeast(lv, 1, "ballDecks level");
    if (top && lv > *top) {
      LogUtility::LogWarning(fmt::format("PlayerMgr: cannon {} level {} is above the top; using {}",
                                         static_cast<int>(type), lv, *top));
      lv = *top;
    }
  }
  for (auto& power : p.powers) {
    std::optional<int> top = _tables->topPowerLv(power->typeId);
    ClampAtLeast(power->lv, 1, "power level");
    if (top && power->lv > *top) {
      LogUtility::LogWarning(fmt::format("PlayerMgr: power {} level {} is above the top; using {}",
                                         static_cast<int>(power->typeId), power->lv, *top));
      power->lv = *top;
    }
  }
  // Skin 0 is accepted without a row and is also the fallback. With an empty table the check is
  // skipped, as otherwise every chosen skin would be reset.
  if (!_tables->uiSkins.empty() && p.curUISkinId != 0 && !HasSkinRow(_tables->uiSkins, p.curUISkinId)) {
    LogUtility::LogWarning(fmt::format("PlayerMgr: unknown UI skin {}; using 0", p.curUISkinId));
    p.curUISkinId = 0;
  }
  if (!_tables->autoBallSkins.empty() && p.curAutoBallSkinId != 0 &&
      !HasSkinRow(_tables->autoBallSkins, p.curAutoBallSkinId)) {
    LogUtility::LogWarning(fmt::format("PlayerMgr: unknown bomb skin {}; using 0", p.curAutoBallSkinId));
    p.curAutoBallSkinId = 0;
  }
  for (auto& [type, id] : p.curBallSkinId) {
    // Cannon and id must match in the same row: a skin that exists only for another cannon counts
    // as unknown.
    bool known = std::any_of(_tables->ballSkins.begin(), _tables->ballSkins.end(),
                             [&](const auto& row) { return row->ballType == type && row->id == id; });
    if (id != 0 && !_tables->ballSkins.empty() && !known) {
      LogUtility::LogWarning(
          fmt::format("PlayerMgr: unknown shot skin {} of cannon {}; using 0", id, static_cast<int>(type)));
      id = 0;
    }
  }
  // With no day change recorded, the day of the last save stands in, so a start later that same
  // day doesn't count as a new one.
  if (p.lastDayChangeDate == engine::datetime::minValue()) {
    p.lastDayChangeDate = engine::datetime::date(p.leaveTime);
  }
}

// ---- day change

bool PlayerMgr::IsNewDay() const {
  // Compares calendar dates, not elapsed time: 23:59 to 00:01 is a new day after two minutes,
  // while 00:01 to 23:59 is not.
  return engine::datetime::date(_player->lastDayChangeDate) != engine::datetime::date(Now());
}

// Only the _daily counters go back to zero; the _ach ones are running totals and stay.
// FreshDailyTaskData calls this as well.
void PlayerMgr::ResetDailyCounters() {
  Player& p = *_player;
  p.login_daily = 0;
  p.finishGame_daily = 0;
  p.useProp_daily = 0;
  p.onlineTime_daily = 0;
  p.clickAutoBoom_daily = 0;
  p.passBoss_daily = 0;
  p.join_Activity_2_daily = 0;
  p.useBoom_Activity_2_daily = 0;
}

// Any other date counts, an earlier one too (a clock set back).
void PlayerMgr::FreshLastDayTime() {
  if (!IsNewDay()) return;
  Player& p = *_player;
  StepOr(_services.refreshRankingList, [this] { RefreshRankingList(); });
  // Comes before CountLoginTasks, so that today's login is counted on top of the zeros and not
  // wiped by them.
  ResetDailyCounters();
  StepOr(
      _services.refreshDailyDataList, [this](bool scratch) { RefreshDailyDataList(scratch); }, true);
  StepOr(_services.countLoginTasks, [this] { CountLoginTasks(); });
  p.isOpenRemoveAdsPopup = false;
  p.isPingFenDay = false;
  p.watchAdsCount_money = 0;
  p.watchAdsCount_diamond = 0;
  p.isCheckOnline15 = false;
  p.isCheckOnline20 = false;
  p.isCheckOnline25 = false;
  p.isCheckOnline30 = false;
  StepOr(_services.refreshActivityData, [this] { RefreshActivityData(); });
  // Set last: if a step above throws, the old date remains and the day change is still due. Once
  // it is set, further calls on the same day return at the top.
  p.lastDayChangeDate = engine::datetime::date(Now());
}

// ---- language

void PlayerMgr::SetLocalLanguage() {
  // Without a record or a connected hook the language stays as it is. Only the index is stored;
  // languageChanged isn't called.
  if (_player && _services.deviceLanguage) _player->language = _services.deviceLanguage();
}

void PlayerMgr::OnPlayerLanguageChanged(int languageType) {
  // The hook below runs even when there is no record to store the index in.
  if (_player) _player->language = languageType;
  Call(_services.languageChanged, languageType);
}

// ---- start-up lists

void PlayerMgr::FirstStartLists() {
  StepOr(
      _services.refreshDailyDataList, [this](bool scratch) { RefreshDailyDataList(scratch); }, true);
  StepOr(
      _services.refreshAchievementDataList, [this](bool scratch) { RefreshAchievementDataList(scratch); },
      true);
  StepOr(_services.countLoginTasks, [this] { CountLoginTasks(); });
  SetLocalLanguage();
  ResetDailyCounters();
  InitSkillList();
  InitPropList();
  InitPowerList();
}

void PlayerMgr::ReturningStartLists() {
  // Stores the value it was given, so the record doesn't change; the call is made for the hook,
  // which applies the saved language.
  OnPlayerLanguageChanged(_player->language);
  // False where the first start passes true: the saved list isn't started from scratch.
  StepOr(
      _services.refreshDailyDataList, [this](bool scratch) { RefreshDailyDataList(scratch); }, false);
  StepOr(
      _services.refreshAchievementDataList, [this](bool scratch) { RefreshAchievementDataList(scratch); },
      false);
  InitPowerList();
}

// Runs for new and returning players alike, after their own start lists.
void PlayerMgr::UpdatePlayerListData() {
  if (_player->starRankingDatas.empty())
    StepOr(_services.setRankingListName, [this] { SetRankingListName(); });
  InitSkillListIAP();
  InitSkillListNewBorn();
  if (_player->activityPlayers.empty())
    StepOr(_services.refreshActivityData, [this] { RefreshActivityData(); });
  // The size is read again after the step above, so a list just filled to the table's length skips
  // this one. A record with 2 activities and a table with 3 gets here. Only the lengths are
  // compared.
  if (_player->activityPlayers.size() != _tables->activities.size())
    StepOr(_services.addActivityData, [this] { AddActivityData(); });
  InitPropList();
  InitSkinData();
  // The second run in a load: the day change and the start lists may have rebuilt the task lists
  // since the first.
  StepOr(_services.initTaskConfigId, [this] { InitTaskConfigId(); });
  StepOr(_services.loginActivity, [this] { LoginAcitvity(); });
  InitBuildAirData();
}

// ---- save

bool PlayerMgr::RecordPlayer() {
  // False before ReadFile and also after one that threw, as both pointers are empty then.
  if (!_esfile || !_player) return false;
  _player->isFirstGame = false;
  // Set before the write so that the file holds it; offline time is later measured from this
  // moment.
  _player->leaveTime = Now();
  return WriteRecord();
}

// Expects _esfile and _player to be set: RecordPlayer checks them, and ReadFile has just filled
// them.
bool PlayerMgr::WriteRecord() {
  _esfile->save(kKey, PlayerJson::Write(*_player));
  // save() hands over the record under its key, but only the result of sync() tells whether the
  // write succeeded.
  const bool saved = _esfile->sync();
  // Empty after a success, which clears an earlier error. A failure without a text of its own gets
  // a general one, so an empty string never stands for a failed write.
  _lastSaveError = saved ? "" : _esfile->error().empty() ? "the save was refused" : _esfile->error();
  return saved;
}
