/*
 * Decides whether a badge shows by asking the player and table managers at the moment of the call;
 * no result is kept here. A check fetches its managers first and answers false if one is null.
 * Where a price matters, the table manager is handed a function that asks the player manager
 * whether the coins suffice, so the price comes from one side and the purse from the other.
 */
#include "mainpage/shared/reddots/RedDotConditions.h"

#include "battle/flow/GameCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/PropConfigMgr.h"
#include "platform/TipsCtrl.h"

namespace {

// Null once the run is quitting; no badge then.
PlayerMgr* LivePlayers() {
  // Null also while the manager has no player yet, so one null check on the result is enough
  // before player() is used.
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

bool InActivityMode() {
  // Without a game controller the mode counts as not being the activity one.
  const GameCtrl* game = GameCtrl::Instance();
  return game && game->m_gameModel == GameModel::activity;
}

std::vector<PropConfigMgr::PropEntry> PropEntries(const Player& player) {
  std::vector<PropConfigMgr::PropEntry> entries;
  entries.reserve(player.props.size());
  // Passes on just id and state. Each entry is dereferenced, so the player's list must hold no
  // null props.
  for (const auto& prop : player.props) entries.push_back({prop->id, prop->state});
  return entries;
}

}  // namespace

bool DailyTask_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  return players && players->IsHaveDailyTaskReward();
}

bool AchTask_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  return players && players->IsHaveAchTaskReward();
}

bool Battery_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  return players && players->IsHaveUnlockOrUpBattery();
}

bool BatteryUnlock_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  return players && players->IsHaveUnlockBattery();
}

bool Power_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  const PowerInfoMgr* powers = PowerInfoMgr::Instance();
  if (!players || !powers) return false;
  // The coin type comes with each question, so different power lines may cost different coins.
  return powers->IsHaveUpPower(InActivityMode(), [players](CoinType coin, const Foundation::Long2& price) {
    return players->IsEnoughCoin(coin, price);
  });
}

bool PropShop_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  PlayerMgr* players = LivePlayers();
  const PropConfigMgr* props = PropConfigMgr::Instance();
  if (!players || !props) return false;
  // Here the question carries a price alone, and the coin is fixed to diamonds.
  return props->IsHaveUseProp(PropEntries(players->player()), [players](const Foundation::Long2& price) {
    return players->IsEnoughCoin(CoinType::diamond, price);
  });
}

bool Shop_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  PlayerMgr* players = LivePlayers();
  if (!players) return false;
  const Player& player = players->player();
  // One counter below the limit is enough. With a limit of 5, say, counts of 5 and 4 show the
  // badge, and 5 and 5 hide it.
  return player.watchAdsCount_money < TipsCtrl::kWatchesPerDay ||
         player.watchAdsCount_diamond < TipsCtrl::kWatchesPerDay;
}

bool Activity_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  return players && players->IsHaveActivity();
}

bool Build_RedDot::ShowRedDot(const RedDotArgs&, const RedDotArgs&) {
  const PlayerMgr* players = LivePlayers();
  return players && players->IsHaveBuild();
}
