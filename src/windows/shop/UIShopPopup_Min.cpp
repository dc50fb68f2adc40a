/*
 * Picks which ad-removal packs to offer from the player's flags and plays a fade when the popup
 * opens. awake prepares the fade and a close listener, InitPopup switches the pack objects on or
 * off and fills the visible ones, and Open starts a one-shot timer that runs _onOpen if one is set
 * by then.
 */
#include "windows/shop/UIShopPopup_Min.h"

#include <any>
#include <memory>
#include <vector>

#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopupGiftItem.h"

void UIShopPopup_Min::awake() {
  UIPopup::awake();
  if (engine::RectTransform* bg = _bg.get())
    _bgCan = engine::Handle<engine::CanvasGroup>(bg->sceneObject().getComponent<engine::CanvasGroup>());
  OpenAnimation.push_back(std::make_shared<FadeInOutAnimation>(_bgCan.get(), 0.f, 1.f, kFadeInSeconds));
  // Reaches closes that do not come through OnCloseBtnClick, which makes the same call itself.
  OnClose.addListener([] { ShopGoods::RaiseItemAnimationBack(); });
}

void UIShopPopup_Min::Open() {
  UIPopup::Open();
  // The timer holds a handle instead of a raw this, so a popup destroyed during the delay resolves
  // to null and the callback does nothing.
  engine::Handle<UIShopPopup_Min> self(this);
  Foundation::Timer::Instance()
      ->Register(kOnOpenDelaySeconds, 1,
                 [self](std::vector<std::any>&) {
                   UIShopPopup_Min* shop = self.get();
                   if (shop && shop->_onOpen) shop->_onOpen();
                 })
      .AddTo(&sceneObject());
}

void UIShopPopup_Min::InitPopup() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  _onOpen = nullptr;
  const Player& player = players->player();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  // Hidden only when the player has both noAllAds and gunMaxAll; with either one missing it stays
  // on show.
  ShopGoods::SetActive(_giftGo, !(player.noAllAds && player.gunMaxAll));
  ShopGoods::SetActive(_removeAllAdsGo, !player.noAllAds);
  if (!player.noAllAds) {
    if (UIShopPopupGiftItem* pack = _removeAllAdsItem.get()) pack->InitData(goods.RemoveAllAdsConfig());
  }
  // noAllAds takes away both packs, while noAds alone takes away just this one: that player is
  // still offered the all-ads pack.
  const bool removeAds = !player.noAllAds && !player.noAds;
  ShopGoods::SetActive(_removePopupAdsGo, removeAds);
  if (removeAds) {
    if (UIShopPopupGiftItem* pack = _removeAdsItem.get()) pack->InitData(goods.RemoveAdsConfig());
  }
}

void UIShopPopup_Min::OnCloseBtnClick() {
  ShopGoods::RaiseItemAnimationBack();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup_Min>();
}

void UIShopPopup_Min::Bind(engine::Binder<UIShopPopup_Min>& b) {
  b.field("_bg", &UIShopPopup_Min::_bg)
      .field("_giftGo", &UIShopPopup_Min::_giftGo)
      .field("_removeAllAdsGo", &UIShopPopup_Min::_removeAllAdsGo)
      .field("_removeAllAdsItem", &UIShopPopup_Min::_removeAllAdsItem)
      .field("_removePopupAdsGo", &UIShopPopup_Min::_removePopupAdsGo)
      .field("_removeAdsItem", &UIShopPopup_Min::_removeAdsItem)
      .method("OnCloseBtnClick", &UIShopPopup_Min::OnCloseBtnClick)
      .method("Close", &UIShopPopup_Min::Close);
}
