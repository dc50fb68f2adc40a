/*
 * Runs the two ad-removal packs, told apart by _isRemoveAllAds. InitData reads the row's gold,
 * diamonds and cannon and swaps a cannon the player already has for diamonds. OnShopSuc then
 * records the ad removal, hides the banner and hands out the stored contents, relying on the
 * choice InitData made.
 */
#include "windows/shop/UIShopPopupGiftItem.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "engine/scene/SceneObject.h"
#include "platform/PlatformFactory.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopup_Min.h"

using Foundation::Long2;

void UIShopPopupGiftItem::InitData(std::shared_ptr<ShopGoodsConfig> config) {
  // TakeRows comes first because it supplies the _goodsConfig read below; without a player the
  // pack stops there, as ownership can't be checked.
  if (!TakeRows(std::move(config)) || !ShopGoods::Players()) return;
  PlayerMgr& players = *ShopGoods::Players();
  for (const ShopGoods::Pair& pair : ShopGoods::Pairs(_goodsConfig->content)) {
    if (pair.code == static_cast<int>(GoodsType::Gold)) {
      SetMoney(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Diamond)) {
      SetDiamond(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Battery)) {
      const auto type = static_cast<BallType>(ShopGoods::Integer(pair.value).value_or(0));
      _ball = BallMgr::Instance()->GetBallByLv(type, 1);
      const bool owned = _ball && players.player().ballDecks.containsKey(type);
      // The cannon badge shows only for a cannon that exists and isn't owned yet.
      ShopGoods::SetActive(_batteryBgGo, _ball && !owned);
      if (owned) {
        // An owned cannon is paid out as its unlock price in diamonds.
        SetDiamond(ShopGoods::Amount(_ball->price), true);
        // A null _ball sends OnShopSuc down its diamond branch, so an owned cannon is not granted
        // again at level 1.
        _ball = nullptr;
      }
    }
  }
  UpdateCost();
  UpdateBtn();
}

// Only the pack that leaves some ads in place is greyed out after purchase; the other returns
// early and keeps its button as it is. Players() is used unchecked, so call this only after
// InitData's null test.
void UIShopPopupGiftItem::UpdateBtn() {
  if (_isRemoveAllAds) return;
  const bool bought = ShopGoods::Players()->GetIAPNoAd();
  if (engine::Button* button = _selfBtn.get()) button->setInteractable(!bought);
  ShopGoods::SetActive(_costGo, !bought);
  ShopGoods::SetActive(_grayGo, bought);
}

engine::Vector3 UIShopPopupGiftItem::ClickPosition() {
  engine::Image* icon = _icon.get();
  return icon ? icon->transform().position() : transform().position();
}

void UIShopPopupGiftItem::OnShopSuc() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  // The all-ads pack sets its own flag on top of the shared one, which both packs set.
  if (_isRemoveAllAds) players->SetIAPNoAllAd();
  players->SetIAPNoAd();
  ShopGoods::Raise(EnumEventType::Event_IAP_NoAds);
  PlatformFactory::Instance()->hideBanner();
  if (Long2::zero < _money) players->AddCoin(CoinType::money, _money);
  if (_ball) {
    // The deck entry is written before the refresh and the event, so listeners already find the
    // cannon owned.
    players->player().ballDecks.set(_ball->type, 1);
    players->InitPlayerAllBall();
    // The event carries the badge's position, or zero when the badge is gone.
    engine::Image* badge = _batteryIcon.get();
    UnlockBatteryArgs args(EnumEventType::Event_MainPage_UnlockBattery, _ball->type,
                           badge ? badge->transform().position() : engine::Vector3::zero());
    EventDispatcher::Instance()->TriggerEvent(args);
  } else if (Long2::zero < _diamond) {
    players->AddCoin(CoinType::diamond, _diamond);
  }
  // The pack appears in both shop windows, so both are closed whichever one it was bought from.
  if (UIController* ui = UIController::Instance()) {
    ui->CloseWindowByType<UIShopPopup>();
    ui->CloseWindowByType<UIShopPopup_Min>();
  }
  ShopGoods::RaiseItemAnimationBack();
}

void UIShopPopupGiftItem::Bind(engine::Binder<UIShopPopupGiftItem>& b) {
  b.field("_icon", &UIShopPopupGiftItem::_icon)
      .field("_diamondBgGo", &UIShopPopupGiftItem::_diamondBgGo)
      .field("_batteryBgGo", &UIShopPopupGiftItem::_batteryBgGo)
      .field("_batteryIcon", &UIShopPopupGiftItem::_batteryIcon)
      .field("_isRemoveAllAds", &UIShopPopupGiftItem::_isRemoveAllAds)
      .field("_costGo", &UIShopPopupGiftItem::_costGo)
      .field("_grayGo", &UIShopPopupGiftItem::_grayGo);
  BindFace(b);
}
