#include "windows/shop/UIShopPopup_Min.h"

#include "data/player/PlayerMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopupGiftItem.h"

void UIShopPopup_Min::awake() {
  UIPopup::awake();
  OnClose.addListener([] { ShopGoods::RaiseItemAnimationBack(); });
}

void UIShopPopup_Min::InitPopup() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  const Player& player = players->player();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  ShopGoods::SetActive(transform(), "bg/giftGo", !(player.noAllAds && player.gunMaxAll));
  ShopGoods::SetActive(transform(), "bg/giftGo/removeAllAdsGo", !player.noAllAds);
  if (!player.noAllAds) {
    if (auto* pack = ShopGoods::Find<UIShopPopupGiftItem>(transform(), "bg/giftGo/removeAllAdsGo/item"))
      pack->InitData(goods.RemoveAllAdsConfig());
  }
  const bool removeAds = !player.noAllAds && !player.noAds;
  ShopGoods::SetActive(transform(), "bg/giftGo/removePopupAdsGo", removeAds);
  if (removeAds) {
    if (auto* pack = ShopGoods::Find<UIShopPopupGiftItem>(transform(), "bg/giftGo/removePopupAdsGo/item"))
      pack->InitData(goods.RemoveAdsConfig());
  }
}

void UIShopPopup_Min::OnCloseBtnClick() {
  ShopGoods::RaiseItemAnimationBack();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup_Min>();
}

void UIShopPopup_Min::Bind(engine::Binder<UIShopPopup_Min>& b) {
  b.method("OnCloseBtnClick", &UIShopPopup_Min::OnCloseBtnClick).method("Close", &UIShopPopup_Min::Close);
}
