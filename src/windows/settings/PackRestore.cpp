/*
 * Grants again the contents of packs that the player's purchase flags mark as bought.
 * RecoverShopPackage checks for a loaded player once, then handles the ads pack, the cannon pack
 * and finally the non-consumable products. Both pack steps split the goods row's content text into
 * entries and write cannons into the player's ballDecks, announcing each one that was set.
 */
#include "windows/settings/PackRestore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Long2.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/ShopGoodsMgr.h"

namespace settings {

namespace {

// Type codes used before the colon in a pack's content; entries with other codes are ignored.
constexpr int kCoins = 1;
constexpr int kDiamonds = 2;
constexpr int kCannon = 5;

struct Entry {
  int type = 0;
  std::string value;
};

// Splits text such as "1:500,5:3" into {1, "500"} and {5, "3"}. A piece without a colon is
// dropped.
std::vector<Entry> EntriesOf(const std::string& content) {
  std::vector<Entry> out;
  size_t start = 0;
  while (start <= content.size()) {
    // find returns the largest size_t when no comma is left, so min turns it into the text's end;
    // start then passes the size and the loop stops.
    const size_t end = std::min(content.find(',', start), content.size());
    const std::string_view piece(content.data() + start, end - start);
    const size_t colon = piece.find(':');
    if (colon != std::string_view::npos) {
      // stoi throws on a type that is no number or too large; only that entry is lost.
      try {
        out.push_back({std::stoi(std::string(piece.substr(0, colon))), std::string(piece.substr(colon + 1))});
      } catch (const std::exception&) {
      }
    }
    start = end + 1;
  }
  return out;
}

std::optional<BallType> CannonOf(const Entry& entry) {
  try {
    return static_cast<BallType>(std::stoi(entry.value));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void AnnounceCannon(BallType type, engine::Vector3 iconAt) {
  // Callers change the deck first, so the rebuild and the event's listeners work from the new
  // level.
  PlayerMgr::Instance()->InitPlayerAllBall();
  UnlockBatteryArgs unlocked(EnumEventType::Event_MainPage_UnlockBattery, type, iconAt);
  EventDispatcher::Instance()->TriggerEvent(unlocked);
}

// The level-1 cannon of an unowned kind; an owned one is left as it is.
bool UnlockIfNew(BallType type, engine::Vector3 iconAt) {
  Player& player = PlayerMgr::Instance()->player();
  // False means either owned already or without a level-1 row, so a caller that compensates has to
  // look the row up again.
  if (player.ballDecks.containsKey(type) || !BallMgr::Instance()->GetBallByLv(type, 1)) return false;
  player.ballDecks.set(type, 1);
  AnnounceCannon(type, iconAt);
  return true;
}

void RaiseToTop(BallType type, engine::Vector3 iconAt) {
  Player& player = PlayerMgr::Instance()->player();
  const int top = BallMgr::Instance()->GetBallMaxLv(type);
  if (top <= 0) return;
  int now = 0;
  player.ballDecks.tryGet(type, now);
  // With a top of 10, level 3 becomes 10 and an unowned kind goes from 0 to 10, while a level
  // above the top is kept.
  player.ballDecks.set(type, std::max(now, top));
  AnnounceCannon(type, iconAt);
}

void AddIfAboveZero(CoinType coin, const Foundation::Long2& amount) {
  if (amount > Foundation::Long2::zero) PlayerMgr::Instance()->AddCoin(coin, amount);
}

void RestoreAdsPack(engine::Vector3 iconAt) {
  PlayerMgr& players = *PlayerMgr::Instance();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  // The all-ads pack takes precedence and returns, so the smaller pack's diamonds are not added as
  // well.
  if (players.GetIAPNoAllAd()) {
    if (!goods.RemoveAllAdsConfig()) return;
    for (const Entry& entry : EntriesOf(goods.RemoveAllAdsConfig()->content))
      if (entry.type == kCannon)
        if (auto type = CannonOf(entry)) UnlockIfNew(*type, iconAt);
    return;
  }
  if (!players.GetIAPNoAd() || !goods.RemoveAdsConfig()) return;
  for (const Entry& entry : EntriesOf(goods.RemoveAdsConfig()->content))
    if (entry.type == kDiamonds) players.AddCoin(CoinType::diamond, Foundation::Long2(entry.value));
}

void RestoreCannonPack(engine::Vector3 iconAt) {
  PlayerMgr& players = *PlayerMgr::Instance();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  const Player& player = players.player();
  // The max pack likewise hides the plain one: with both flags set, only its row is read.
  const bool max = player.gunMaxAll;
  const auto& row = max ? goods.UnlockMaxGunConfig() : goods.UnlockGunConfig();
  if ((!max && !player.gunAll) || !row) return;
  // Summed over the whole row and paid once after the loop.
  Foundation::Long2 coins = Foundation::Long2::zero, diamonds = Foundation::Long2::zero;
  for (const Entry& entry : EntriesOf(row->content)) {
    if (entry.type == kCoins) coins = coins + Foundation::Long2(entry.value);
    if (entry.type == kDiamonds) diamonds = diamonds + Foundation::Long2(entry.value);
    if (entry.type != kCannon) continue;
    auto type = CannonOf(entry);
    if (!type) continue;
    if (max) {
      RaiseToTop(*type, iconAt);
    } else if (!UnlockIfNew(*type, iconAt)) {
      // An owned cannon is repaid at its level-1 price: a row with 100 diamonds and one owned
      // cannon priced 50 pays 150.
      if (auto first = BallMgr::Instance()->GetBallByLv(*type, 1))
        diamonds = diamonds + Foundation::Long2(first->price);
    }
  }
  AddIfAboveZero(CoinType::money, coins);
  AddIfAboveZero(CoinType::diamond, diamonds);
  if (max) players.LoadPlayerBall();
}

}  // namespace

void RecoverShopPackage(engine::Vector3 iconAt) {
  PlayerMgr* players = PlayerMgr::Instance();
  // The steps below dereference the manager and player unchecked, so nothing may run before this
  // test.
  if (!players || !players->GetPlayer()) return;
  RestoreAdsPack(iconAt);
  RestoreCannonPack(iconAt);
  players->RestoreNonConsumableProduct();
}

}  // namespace settings
