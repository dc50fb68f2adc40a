#include "windows/shop/UIShopPopupSingleGunItem.h"

#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopup.h"

bool UIShopPopupSingleGunItem::ShouldShow() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players || players->GetBallIsUnLock(_ballType)) return false;
  if (!TakeRows(ShopGoodsMgr::Instance()->GetGoodsConfig(_goodsId))) return false;
  return !players->ContainsProduct(_productId);
}

void UIShopPopupSingleGunItem::Hide() {
  sceneObject().setActive(false);
}

void UIShopPopupSingleGunItem::Show() {
  sceneObject().setActive(true);
  for (const ShopGoods::Pair& pair : ShopGoods::Pairs(_goodsConfig->content)) {
    if (pair.code == static_cast<int>(GoodsType::Gold)) {
      SetMoney(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Diamond)) {
      SetDiamond(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Battery)) {
      const auto type = static_cast<BallType>(ShopGoods::Integer(pair.value).value_or(0));
      _ball = BallMgr::Instance()->GetBallByLv(type, 1);
    }
  }
  UpdateCost();
}

void UIShopPopupSingleGunItem::OnShopSuc() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  if (_ball && !players->player().ballDecks.containsKey(_ball->type)) {
    players->player().ballDecks.set(_ball->type, 1);
    players->InitPlayerAllBall();
    UnlockBatteryArgs args(EnumEventType::Event_MainPage_UnlockBattery, _ball->type, engine::Vector3::zero());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  GrantCurrency();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup>();
  ShopGoods::RaiseItemAnimationBack();
  players->PurchaseProduct(_productId);
}

void UIShopPopupSingleGunItem::Bind(engine::Binder<UIShopPopupSingleGunItem>& b) {
  b.field("_goodsId", &UIShopPopupSingleGunItem::_goodsId)
      .field("_ballType", &UIShopPopupSingleGunItem::_ballType)
      .method("OnSelfBtnClick", &UIShopPopupSingleGunItem::OnSelfBtnClick);
}
