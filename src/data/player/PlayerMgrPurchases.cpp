// Lasting purchases: the ad and cannon-pack flags, granted products and the restore queue.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "core/StringUtils.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "engine/math/Vector3.h"

using Foundation::LogUtility;
using Foundation::Long2;

namespace {

// Records lasting purchases and hands out what they contain. A product is either owned, in
// productIdList, or waiting in needRestoreProductList until a restore grants it. A new purchase
// and a restore both look up the product's goods and mostly end in GrantGoods, which reads a list
// of type and value pairs. Granted order ids are kept in a separate, bounded list so that the
// caller can ask whether an order was already handled.
bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12" passes, while "12a", " 12" and a value too large for int
  // give no result.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The parts are views into the given text and must not outlive it. Empty parts are kept, so "a,,b"
// gives three, and text without the separator comes back as one part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The type numbers in front of the colon in a goods text. GrantGoods passes over other numbers
// without a message.
constexpr int kGoodsMoney = 1;
constexpr int kGoodsDiamond = 2;
constexpr int kGoodsCannon = 5;
constexpr int kGoodsIapSkill = 8;

}  // namespace

void PlayerMgr::SetIAPNoAd() {
  _player->noAds = true;
  Raise(EnumEventType::Event_IAP_NoAds);
}

void PlayerMgr::SetIAPNoAllAd() {
  // Sets the smaller flag too, so code that asks only about noAds also covers this purchase.
  _player->noAds = true;
  _player->noAllAds = true;
  if (_services.closeOpenAd) _services.closeOpenAd();
  if (_services.notifyVideoReady) _services.notifyVideoReady(true);
  Raise(EnumEventType::Event_IAP_NoAllAds);
}

void PlayerMgr::SetIAPGun() {
  _player->gunAll = true;
  InitPlayerAllBall();
  Raise(EnumEventType::Event_IAP_UnlockGun);
}

void PlayerMgr::SetIAPGunMax() {
  _player->gunMaxAll = true;
  _player->gunAll = true;
  LoadPlayerBall();
  Raise(EnumEventType::Event_IAP_UnlockGun);
}

bool PlayerMgr::ContainsProduct(const std::string& productId) const {
  // Also true for a product that is queued but not yet granted, which keeps AddNeedRestoreProduct
  // from queueing it twice.
  return Holds(_player->productIdList, productId) || Holds(_player->needRestoreProductList, productId);
}

void PlayerMgr::PurchaseProduct(const std::string& productId) {
  auto& queue = _player->needRestoreProductList;
  // Leaves the restore queue on purchase; otherwise the next restore would grant the same goods
  // again.
  if (auto it = std::find(queue.begin(), queue.end(), productId); it != queue.end()) queue.erase(it);
  if (!Holds(_player->productIdList, productId)) _player->productIdList.push_back(productId);
}

void PlayerMgr::AddNeedRestoreProduct(const std::string& productId) {
  if (ContainsProduct(productId)) return;
  _player->needRestoreProductList.push_back(productId);
}

void PlayerMgr::RestoreNonConsumableProduct() {
  // Loops over a copy because granting raises events, and a handler that changed the queue would
  // invalidate the iteration. The queue is emptied only after every product has been handled.
  std::vector<std::string> queue = _player->needRestoreProductList;
  for (const std::string& productId : queue) RestoreNonConsumableProduct(productId);
  _player->needRestoreProductList.clear();
}

void PlayerMgr::RestoreNonConsumableProduct(const std::string& productId) {
  auto product = _tables->productById(productId);
  auto goods = product ? _tables->goodsByPurchaseId(product->id) : nullptr;
  if (goods) {
    GrantGoods(goods->content);
  } else {
    LogUtility::LogError("PlayerMgr: no goods for the product " + productId);
  }
  // Reached even when no goods were found, unlike GrantPurchasedProduct, which throws in that
  // case.
  if (!Holds(_player->productIdList, productId)) _player->productIdList.push_back(productId);
}

void PlayerMgr::GrantPurchasedProduct(const std::string& productId) {
  auto product = _tables->productById(productId);
  auto goods = product ? _tables->goodsByPurchaseId(product->id) : nullptr;
  // Thrown before anything is granted or recorded, so the record is unchanged when the caller
  // catches it.
  if (!goods) throw std::runtime_error("no goods for the product " + productId);
  switch (static_cast<GoodsType>(goods->type)) {
    case GoodsType::Gold:
      // For gold and diamonds the content is the bare amount, such as "500"; the other types hold
      // pairs for GrantGoods.
      AddMoney(Long2(goods->content));
      break;
    case GoodsType::Diamond:
      AddDiamond(Long2(goods->content));
      break;
    default:
      GrantGoods(goods->content);
      break;
  }
  PurchaseProduct(productId);
}

bool PlayerMgr::IsOrderGranted(const std::string& transactionId) const {
  return !transactionId.empty() && Holds(_player->grantedOrderIds, transactionId);
}

void PlayerMgr::RememberGrantedOrder(const std::string& transactionId) {
  if (transactionId.empty() || Holds(_player->grantedOrderIds, transactionId)) return;
  auto& list = _player->grantedOrderIds;
  list.push_back(transactionId);
  // Drops the oldest ids from the front until kGrantedOrders remain. An order older than that is
  // no longer recognised by IsOrderGranted.
  if (list.size() > kGrantedOrders)
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kGrantedOrders));
}

void PlayerMgr::ForgetGrantedOrder(const std::string& transactionId) {
  // Makes IsOrderGranted answer false again for this id; goods already handed out stay with the
  // player.
  std::erase(_player->grantedOrderIds, transactionId);
}

// "type:value" pairs joined by ",". A restore never lowers what the player owns: a cannon already
// unlocked keeps its level.
void PlayerMgr::GrantGoods(const std::string& content) {
  // For "1:500,5:3" the first pair adds 500 money and the second unlocks cannon kind 3 at level 1.
  // A piece that can't be read is logged and skipped, and the rest are still granted.
  for (std::string_view piece : Split(content, ',')) {
    auto pair = Split(piece, ':');
    std::optional<int> type = pair.size() == 2 ? ParseInt(pair[0]) : std::nullopt;
    if (!type) {
      LogUtility::LogError(fmt::format("PlayerMgr: unreadable goods \"{}\"", piece));
      continue;
    }
    std::string value(pair[1]);
    switch (*type) {
      case kGoodsMoney:
        AddMoney(Long2(value));
        break;
      case kGoodsDiamond:
        AddDiamond(Long2(value));
        break;
      case kGoodsCannon: {
        std::optional<int> kind = ParseInt(value);
        auto first = kind ? _tables->ballByLv(static_cast<BallType>(*kind), 1) : nullptr;
        if (!first) {
          LogUtility::LogError("PlayerMgr: unknown cannon in goods: " + value);
          break;
        }
        if (_player->ballDecks.containsKey(first->type)) break;
        _player->ballDecks.set(first->type, 1);
        // Runs after the cannon is in ballDecks, since the list is sorted by what that holds, and
        // before the event, so handlers find the new order.
        InitPlayerAllBall();
        UnlockBatteryArgs args(EnumEventType::Event_MainPage_UnlockBattery, first->type,
                               engine::Vector3::zero());
        Raise(args);
        break;
      }
      case kGoodsIapSkill: {
        std::optional<int> number = ParseInt(value);
        // The skill may be written as a number or by its enum name; the name is tried only when
        // the text is not a whole number.
        std::optional<SkillType> skill =
            number ? std::optional(static_cast<SkillType>(*number)) : EnumFromName<SkillType>(value);
        if (skill) {
          UnlockIAPSkill(*skill);
        } else {
          LogUtility::LogError("PlayerMgr: unknown skill in goods: " + value);
        }
        break;
      }
      default:
        break;
    }
  }
}
