/*
 * Sells a bundle of cannons with optional gold and diamonds. InitData turns the goods content into
 * a cannon list and currency amounts, and OnShopSuc later grants from those stored values, so it
 * depends on InitData having run.
 */
#include "windows/shop/UIShopPopupGiftGunItem.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopup.h"

void UIShopPopupGiftGunItem::InitData(std::shared_ptr<ShopGoodsConfig> config) {
  // The loop below appends, so a second InitData would otherwise grant the earlier row's cannons
  // too.
  _balls.clear();
  if (!TakeRows(std::move(config))) return;
  for (const ShopGoods::Pair& pair : ShopGoods::Pairs(_goodsConfig->content)) {
    if (pair.code == static_cast<int>(GoodsType::Gold)) {
      SetMoney(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Diamond)) {
      SetDiamond(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Battery)) {
      const auto type = static_cast<BallType>(ShopGoods::Integer(pair.value).value_or(0));
      // Level 1 is looked up whichever pack this is; the granted level is decided in OnShopSuc. A
      // type without a row is left out, so _balls holds no null.
      if (auto ball = BallMgr::Instance()->GetBallByLv(type, 1)) _balls.push_back(std::move(ball));
    }
  }
  UpdateCost();
}

void UIShopPopupGiftGunItem::OnShopSuc() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  auto& decks = players->player().ballDecks;
  for (const auto& ball : _balls) {
    const int top = BallMgr::Instance()->GetBallMaxLv(ball->type);
    if (decks.containsKey(ball->type)) {
      if (_isMaxGun && decks.at(ball->type) < top) decks.set(ball->type, top);
      // A cannon already owned adds its price to the diamonds: owning two priced 100 and 200 adds
      // 300. This has to happen before GrantCurrency.
      _diamond = _diamond + ShopGoods::Amount(ball->price);
      continue;
    }
    decks.set(ball->type, _isMaxGun ? top : 1);
    players->InitPlayerAllBall();
    UnlockBatteryArgs args(EnumEventType::Event_MainPage_UnlockBattery, ball->type, engine::Vector3::zero());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  // Owned cannons raised to their top level skip the refresh in the loop, so the max pack
  // refreshes once more here.
  if (_isMaxGun) players->InitPlayerAllBall();
  GrantCurrency();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup>();
  ShopGoods::RaiseItemAnimationBack();
  if (_isMaxGun) {
    players->SetIAPGunMax();
  } else {
    players->SetIAPGun();
  }
}

void UIShopPopupGiftGunItem::Bind(engine::Binder<UIShopPopupGiftGunItem>& b) {
  b.field("_isMaxGun", &UIShopPopupGiftGunItem::_isMaxGun)
      .field("_nameTexts", &UIShopPopupGiftGunItem::_nameTexts)
      .field("_lvTexts", &UIShopPopupGiftGunItem::_lvTexts);
  BindFace(b);
}
