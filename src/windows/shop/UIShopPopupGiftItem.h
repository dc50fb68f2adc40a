/*
 * Adds ad removal and an optional cannon to the shared purchase pack. The template's
 * _isRemoveAllAds flag picks which of the two packs an instance is.
 */
#pragma once
// The remove-all-ads pack and the remove-interstitial-ads pack, in the main shop and the small one.
#include <memory>

#include "data/tables/Ball.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "windows/shop/ShopPurchasePack.h"

class UIShopPopupGiftItem : public ShopPurchasePack {
 public:
  static void Bind(engine::Binder<UIShopPopupGiftItem>& b);
  void InitData(std::shared_ptr<ShopGoodsConfig> config);

 protected:
  void OnShopSuc() override;
  engine::Vector3 ClickPosition() override;

 private:
  void UpdateBtn();

  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::SceneObject> _diamondBgGo;
  engine::Handle<engine::SceneObject> _batteryBgGo;
  engine::Handle<engine::Image> _batteryIcon;
  bool _isRemoveAllAds = false;
  engine::Handle<engine::SceneObject> _costGo;
  engine::Handle<engine::SceneObject> _grayGo;
  // The cannon still to be granted; null when the content has none or InitData found it already
  // owned and turned it into diamonds.
  std::shared_ptr<Ball> _ball;
};
