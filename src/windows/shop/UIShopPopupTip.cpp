/*
 * Shows one gold-for-diamonds offer and carries out the exchange itself on confirm. InitData must
 * run before the popup is used, since it stores the amounts that are both displayed and paid.
 */
#include "windows/shop/UIShopPopupTip.h"

#include <utility>

#include "data/player/PlayerMgr.h"
#include "engine/ui/Image.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"

void UIShopPopupTip::InitData(std::function<void()> confirmCB, std::shared_ptr<engine::Sprite> icon,
                              Foundation::Long2 num, Foundation::Long2 cost) {
  _confirmCB = std::move(confirmCB);
  _num = num;
  _cost = cost;
  // Without an icon the image keeps the sprite it has.
  if (auto* image = ShopGoods::Find<engine::Image>(transform(), "bg/icon"); image && icon)
    image->setSprite(std::move(icon));
  ShopGoods::SetText(transform(), "bg/numText", "+" + ShopGoods::Float(_num));
  ShopGoods::SetText(transform(), "bg/ConfirmBtn/costText", ShopGoods::Float(_cost));
}

void UIShopPopupTip::OnConfirmBtnClick() {
  if (IsClosing() || !IsActive()) return;  // a second tap on a closing or closed screen
  // Runs before the balance check, so the callback is told of the tap, not of a completed payment.
  if (_confirmCB) _confirmCB();
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  // Too few diamonds leaves both balances untouched and the popup open: a cost of 50 with 40 held
  // only shows the shortfall.
  if (!players->IsEnoughCoin(CoinType::diamond, _cost)) {
    ShopGoods::ShowShortfall(74);
    return;
  }
  players->CutCoin(CoinType::diamond, _cost);
  players->AddCoin(CoinType::money, _num);
  OnCloseBtnClick();
}

void UIShopPopupTip::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopupTip>();
}

void UIShopPopupTip::Bind(engine::Binder<UIShopPopupTip>& b) {
  b.field("_costImg", &UIShopPopupTip::_costImg)
      .method("OnConfirmBtnClick", &UIShopPopupTip::OnConfirmBtnClick)
      .method("OnCloseBtnClick", &UIShopPopupTip::OnCloseBtnClick);
}
