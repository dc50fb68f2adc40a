// Unlocked cannons, their levels and badges, and the level advance with its rebirth.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PowerInfoMgr.h"

using Foundation::LogUtility;
using Foundation::Long2;

namespace {

// Manages the player's cannons and the level advance that can trigger a rebirth. ballDecks on the
// record holds the level of each unlocked kind and is the source of truth; _playerCurrentBallDict
// and allBallDecks are derived from it and have to be rebuilt when it changes. The availability
// checks combine price, currency and the condition on a table row. Advancing the level reports it,
// purges coins, powers and skills when the map table wraps, then unlocks the new map's skill.
std::string TypeText(BallType type) {
  auto name = EnumName(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

// The first row of the table's n-th cannon kind (kinds in the order they first appear), as
// `firstBalls()[n]` but without building the list: every money change asks it.
std::shared_ptr<Ball> FirstBallOfKind(const PlayerTables& tables, size_t n) {
  constexpr size_t kMostKinds = 32;
  // The scan below remembers kinds in a fixed array; a larger index falls back to building the
  // full list.
  if (n >= kMostKinds) {
    auto firsts = tables.firstBalls();
    return n < firsts.size() ? firsts[n] : nullptr;
  }
  std::array<BallType, kMostKinds> seen{};
  const auto seenEnd = [&seen](size_t count) { return seen.begin() + static_cast<std::ptrdiff_t>(count); };
  size_t kinds = 0;
  for (const auto& row : tables.balls) {
    if (row->type == BallType::none || std::find(seen.begin(), seenEnd(kinds), row->type) != seenEnd(kinds))
      continue;
    // Checked before the kind is stored, so at most n kinds are ever written and the array can't
    // overflow. For rows of kinds A, A, B and n = 1, A is stored, the second A skipped, and B's
    // row returned.
    if (kinds == n) return row;
    seen[kinds++] = row->type;
  }
  return nullptr;
}

}  // namespace

void PlayerMgr::LoadPlayerBall() {
  _playerCurrentBallDict.clear();
  // Every kind first gets its opening row, then unlocked kinds are overwritten with their own
  // level. Locked kinds therefore still have a row, and a saved level missing from the table
  // leaves the opening row in place.
  for (const auto& first : _tables->firstBalls()) _playerCurrentBallDict.set(first->type, first);
  for (const auto& [type, lv] : _player->ballDecks) {
    if (auto row = _tables->ballByLv(type, lv)) _playerCurrentBallDict.set(type, row);
  }
}

void PlayerMgr::InitPlayerAllBall() {
  std::vector<BallType> unlocked;
  std::vector<BallType> locked;
  for (const auto& first : _tables->firstBalls()) {
    (_player->ballDecks.containsKey(first->type) ? unlocked : locked).push_back(first->type);
  }
  // Unlocked kinds come first, and both groups keep the table's order. Kinds that the table no
  // longer has drop out of the list.
  unlocked.insert(unlocked.end(), locked.begin(), locked.end());
  _player->allBallDecks = std::move(unlocked);
}

std::shared_ptr<Ball> PlayerMgr::GetPlayerCurrentBall(BallType type) const {
  if (const auto* row = _playerCurrentBallDict.tryGet(type)) return *row;
  LogUtility::LogError(fmt::format("没有{}类型", TypeText(type)));
  return nullptr;
}

// The position in the dictionary's iteration order. An unknown type gives the number of entries,
// one past the last valid index.
int PlayerMgr::GetPlayerBallIndex(BallType type) const {
  int index = 0;
  for (const auto& entry : _playerCurrentBallDict) {
    if (entry.first == type) return index;
    ++index;
  }
  return index;
}

std::shared_ptr<Ball> PlayerMgr::PlayerBallUpgrade(BallType type, int lv) {
  auto row = _tables->ballByLv(type, lv);
  _playerCurrentBallDict.set(type, row);
  return row;
}

std::shared_ptr<Ball> PlayerMgr::GetNextUnlockBall() const {
  // The number of unlocked cannons serves as the index of the next kind: 3 unlocked asks for index
  // 3, the fourth kind. This holds only while kinds are unlocked in table order. Null means that
  // none is left.
  return FirstBallOfKind(*_tables, _player->ballDecks.size());
}

bool PlayerMgr::GetBallIsUnLock(BallType type) const {
  if (_player->ballDecks.containsKey(type)) return true;
  // A locked cannon is logged as an error, so this suits callers that expect it to be unlocked;
  // for a plain test use ballDecks.
  LogUtility::LogError(fmt::format("未解锁{}炮台", TypeText(type)));
  return false;
}

int PlayerMgr::GetAllBallLevel() const {
  int sum = 0;
  for (const auto& entry : _player->ballDecks) sum += entry.second;
  return sum;
}

int PlayerMgr::GetReincarnationCount() const {
  int max = _tables->maxMapId();
  // Levels start at 1, hence the minus one. With 50 maps, level 50 gives 49 / 50 = 0 and level 51
  // gives 50 / 50 = 1. An empty map table gives 0 instead of dividing by zero.
  return max == 0 ? 0 : (_player->pveLv - 1) / max;
}

// A cannon-kind parameter of 0 means "no condition", as the cannon tables define it.
bool PlayerMgr::ConditionMet(const Ball& row, bool bornNumCounts) const {
  const auto& decks = _player->ballDecks;
  switch (row.upBallCondition) {
    case UpBallCondition::None:
      return true;
    case UpBallCondition::BallLv: {
      if (row.conditionParam1 == 0) return true;
      const int* lv = decks.tryGet(static_cast<BallType>(row.conditionParam1));
      return lv && *lv >= row.conditionParam2;
    }
    case UpBallCondition::BallUnlock:
      return row.conditionParam1 == 0 || decks.containsKey(static_cast<BallType>(row.conditionParam1));
    case UpBallCondition::BornNum:
      // With bornNumCounts false a rebirth condition is never met, whatever the count;
      // IsHaveUnlockBattery asks it that way.
      return bornNumCounts && GetReincarnationCount() >= row.conditionParam1;
    default:
      return false;
  }
}

bool PlayerMgr::IsHaveUnlockOrUpBattery() const {
  if (_player->pveLv <= 1) return false;
  bool someLocked = GetNextUnlockBall() != nullptr;
  for (const auto& first : _tables->firstBalls()) {
    if (const int* lv = _player->ballDecks.tryGet(first->type)) {
      auto current = _tables->ballByLv(first->type, *lv);
      if (!current) continue;
      bool atMax = _tables->isMaxBallLv(first->type, *lv);
      // At the top level there is no next row, so the current one stands in; the atMax test below
      // still rules the upgrade out.
      auto next = atMax ? current : _tables->ballByLv(first->type, *lv + 1);
      if (!next) continue;
      // The next level's row carries the upgrade's price and currency, as the upgrade press charges.
      bool affordable = IsEnoughCoin(next->coinType, Long2(next->price));
      // The condition is read from the current level's row, although the price comes from the next
      // one.
      bool met = ConditionMet(*current, true);
      if (affordable && !atMax && met) return true;
    } else if (someLocked) {
      bool affordable = IsEnoughCoin(first->coinType, Long2(first->price));
      if (affordable && ConditionMet(*first, true)) return true;
    }
  }
  return false;
}

bool PlayerMgr::IsHaveUnlockBattery() const {
  if (GetNextUnlockBall() == nullptr) return false;
  for (const auto& first : _tables->firstBalls()) {
    if (_player->ballDecks.containsKey(first->type)) continue;
    if (IsEnoughCoin(first->coinType, Long2(first->price)) && ConditionMet(*first, false)) return true;
  }
  return false;
}

// A rebirth for every pass through the map table, also when one step jumps past the wrap.
void PlayerMgr::AddPveLv(int addLv) {
  int before = _player->pveLv;
  _player->pveLv += addLv;
  if (_services.checkPassLevelAdjust) {
    // The level is already raised here, as the report derives the passed level from it. A supplied
    // hook replaces the built-in report, so only one of the two runs.
    _services.checkPassLevelAdjust();
  } else {
    CheckPassLevelAdjust();
  }
  int max = _tables->maxMapId();
  // Comparing whole passes catches a jump over the boundary. With 50 maps, going from 49 to 52
  // compares 48 / 50 = 0 with 51 / 50 = 1 and purges.
  if (max > 0 && (before - 1) / max < (_player->pveLv - 1) / max) PurgeData();
  // Must follow the purge, which clears the skills and would take this unlock with it.
  if (auto map = _tables->mapById(_player->pveLv)) UnlockSkill(map->skillType);
  Raise(EnumEventType::Event_MainPage_UpgradePveLv);
}

void PlayerMgr::LoadPlayerPower() {
  std::vector<std::pair<PowerType, int>> saved;
  for (const auto& power : _player->powers)
    if (power) saved.emplace_back(power->typeId, power->lv);
  PowerInfoMgr::Instance()->LoadPlayerPower(saved);
}

// Coins, powers and skills start again; cannons, diamonds and everything else stay.
void PlayerMgr::PurgeData() {
  CutMoney(_player->money);
  _player->powers.clear();
  InitPowerList();
  // PowerInfoMgr is given its own list of levels, so it has to be loaded again after the rebuild
  // or it would go on with the old ones.
  LoadPlayerPower();
  _player->skills.clear();
  InitSkillList();
  // Raised last, so handlers see the rebuilt powers and skills.
  Raise(EnumEventType::Event_Player_PurgeDataEnd);
}
