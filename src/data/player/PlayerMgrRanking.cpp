// The leaderboard made up on the device: bots from the ranking bands, the player's row, the daily advance.
#include <algorithm>

#include "data/player/PlayerMgr.h"
#include "engine/math/Random.h"

namespace {

constexpr int kBotCountries = 13;  // CountryName 0-12
// Three leaders, one gap row and three rows round the player add up to this number.
constexpr int kViewRows = 7;
constexpr int kIntMax = 2147483647;

}  // namespace

// Highest num first. The sort is stable, so a row appended behind others with an equal num stays
// below them.
void PlayerMgr::SortRanking() {
  std::stable_sort(_player->starRankingDatas.begin(), _player->starRankingDatas.end(),
                   [](const auto& a, const auto& b) { return a->num > b->num; });
}

// Gives -1 when no row is marked isPlayer, so a caller must test the index before using it.
int PlayerMgr::PlayerRankingIndex() const {
  const auto& rows = _player->starRankingDatas;
  auto it = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->isPlayer; });
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// Counts from 1; a board without the player's row gives -1 + 1 = 0.
int PlayerMgr::PlayerRankingPosition() const {
  return PlayerRankingIndex() + 1;
}

// One draw for the name row and one for the country: no retry loop, whatever the name table holds.
void PlayerMgr::SetRankingListName() {
  SharedList<RankingRoleData> rows;
  const int nameRows = _tables->names ? static_cast<int>(_tables->names->allNames.size()) : 0;
  if (_tables->rankings) {
    for (const auto& band : _tables->rankings->rankingConfigs) {
      // A band whose upper bound is not above its lower one is open at the top: with downSection
      // 500 and upSection 0 the draw goes from 500 towards kIntMax.
      const int top = band->upSection > band->downSection ? band->upSection : kIntMax;
      // rows gathers the bots of all bands, so kMaxBots caps the whole board and later bands may
      // get none. The player's row is added after the loop, outside the cap.
      for (int i = 0; i < band->count && rows.size() < std::size_t(RankingConfig::kMaxBots); ++i) {
        auto bot = std::make_shared<RankingRoleData>();
        const int nameIndex = engine::Random::range(0, nameRows);
        const auto country = static_cast<CountryName>(engine::Random::range(0, kBotCountries));
        bot->country = static_cast<int>(country);
        // nameRows is above zero only when the name table exists, so this test also guards the
        // pointer.
        if (nameRows > 0) bot->name = _tables->names->GetRandomName(nameIndex, country);
        bot->num = static_cast<float>(engine::Random::range(band->downSection, top));
        rows.push_back(bot);
      }
    }
  }
  auto me = std::make_shared<RankingRoleData>();
  me->name = _player->playerName;
  me->country = _player->country;
  me->isPlayer = true;
  rows.push_back(me);
  _player->starRankingDatas = std::move(rows);
  SortRanking();
}

// Only bots gain here, so the player can lose places while its own num stays the same.
void PlayerMgr::RefreshRankingList() {
  for (auto& row : _player->starRankingDatas)
    if (!row->isPlayer) row->num += static_cast<float>(engine::Random::range(1, 3));
  SortRanking();
}

void PlayerMgr::OnPlayerMaxLvChanged(int maxLv) {
  int index = PlayerRankingIndex();
  if (index < 0) return;
  auto& me = _player->starRankingDatas[static_cast<std::size_t>(index)];
  if (me->num >= static_cast<float>(maxLv)) return;
  me->num = static_cast<float>(maxLv);
  // me names a slot of the list, not a row: after this sort another row may sit there, so it must
  // not be used below. The sort also has to precede the task call, which reads the new position.
  SortRanking();
  OnTaskDataChanged(QuestType::RankRise, 1);
}

std::shared_ptr<RankingRoleData> PlayerMgr::GetRankingRoleDataFirst() const {
  for (const auto& row : _player->starRankingDatas)
    if (!row->isPlayer) return row;
  return nullptr;
}

// Small boards give only the rows that exist.
void PlayerMgr::InitNewRankingDatas() {
  _rankingRoleDatas.clear();
  auto& rows = _player->starRankingDatas;
  const int n = static_cast<int>(rows.size());
  const int p = PlayerRankingIndex();
  auto put = [&](int index) {
    if (index < 0 || index >= n) return;
    // The view shares its rows with the record, so rank is written there too, and only for the
    // rows shown.
    rows[static_cast<std::size_t>(index)]->rank = index + 1;
    _rankingRoleDatas.push_back(rows[static_cast<std::size_t>(index)]);
  };
  auto putTopAndGap = [&] {
    for (int i = 0; i < 3; ++i) put(i);
    auto gap = std::make_shared<RankingRoleData>();
    gap->isEmpty = true;
    gap->rank = 4;
    _rankingRoleDatas.push_back(gap);
  };
  if (n < kViewRows) {
    for (int i = 0; i < n; ++i) put(i);
  } else if (p == n - 1) {
    // The last place is handled apart because no row follows it. With n = 20 and p = 19 the view
    // is 0-2, the gap, then 17-19.
    putTopAndGap();
    for (int i = p - 2; i <= p; ++i) put(i);
  } else if (p <= 3) {
    // A player near the top, or a missing one with p = -1, gets the first seven rows without a
    // gap.
    for (int i = 0; i < kViewRows; ++i) put(i);
  } else {
    putTopAndGap();
    // With n = 20 and p = 10 the view is 0-2, the gap, then 9-11.
    for (int i = p - 1; i <= p + 1; ++i) put(i);
  }
}

void PlayerMgr::OnPlayerNameChanged(const std::string& changeName) {
  _player->playerName = changeName;
  int index = PlayerRankingIndex();
  if (index >= 0) _player->starRankingDatas[static_cast<std::size_t>(index)]->name = changeName;
  for (auto& row : _player->mapPassLogDatas)
    if (row->isPlayer) row->roleName = changeName;
}

void PlayerMgr::OnPlayerCountryChanged(int country) {
  _player->country = country;
  int index = PlayerRankingIndex();
  if (index >= 0) _player->starRankingDatas[static_cast<std::size_t>(index)]->country = country;
  for (auto& row : _player->mapPassLogDatas)
    if (row->isPlayer) row->country = country;
}

void PlayerMgr::AddPlayerToRankingList() {
  auto me = std::make_shared<RankingRoleData>();
  me->name = _player->playerName;
  me->country = _player->country;
  me->isPlayer = true;
  me->num = static_cast<float>(_player->pveLv);
  _player->starRankingDatas.push_back(me);
  SortRanking();
  _player->lastPlayerStar = me;
  // Read after the sort, since the new row was appended at the end; OnGameOverRefreshRankingList
  // compares later places with this one.
  _player->lastPlayerStarIndex = PlayerRankingIndex();
}

void PlayerMgr::OnGameOverRefreshRankingList() {
  const int index = PlayerRankingIndex();
  OnTaskDataChanged(QuestType::RankRise, 1);
  // A status already set is kept until something resets it to None. Index 0 is the top, so going
  // from 5 to 8 is Down and from 5 to 2 is Up.
  if (_player->starRankingStatus == EnumRankingStatus::None && index != _player->lastPlayerStarIndex) {
    _player->starRankingStatus =
        _player->lastPlayerStarIndex < index ? EnumRankingStatus::Down : EnumRankingStatus::Up;
  }
}
