/*
 * Supplies the cannon-specific steps of a panel pack: the unlock test, reading the content and the
 * grant. Visibility goes by the template's _ballType while the grant goes by the row's content, so
 * both must name the same cannon.
 */
#include "windows/shop/UIShopPopupSingleGunItem.h"

#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"

bool UIShopPopupSingleGunItem::IsUnlocked(PlayerMgr& players) const {
  return players.GetBallIsUnLock(_ballType);
}

void UIShopPopupSingleGunItem::TakeGrant(const ShopGoods::Pair& pair) {
  // Pairs of other kinds are ignored and leave _ball as it was.
  if (pair.code != static_cast<int>(GoodsType::Battery)) return;
  const auto type = static_cast<BallType>(ShopGoods::Integer(pair.value).value_or(0));
  _ball = BallMgr::Instance()->GetBallByLv(type, 1);
}

void UIShopPopupSingleGunItem::OnShopSuc() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  // Ownership is tested again at payment, so a cannon gained since then keeps its level instead of
  // dropping to 1. FinishGrant runs either way.
  if (_ball && !players->player().ballDecks.containsKey(_ball->type)) {
    players->player().ballDecks.set(_ball->type, 1);
    players->InitPlayerAllBall();
    UnlockBatteryArgs args(EnumEventType::Event_MainPage_UnlockBattery, _ball->type, engine::Vector3::zero());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  FinishGrant(*players);
}

void UIShopPopupSingleGunItem::Bind(engine::Binder<UIShopPopupSingleGunItem>& b) {
  b.field<int>("_goodsId", &UIShopPopupSingleGunItem::_goodsId)
      .field("_ballType", &UIShopPopupSingleGunItem::_ballType);
  BindFace(b);
}
