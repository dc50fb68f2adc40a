#pragma once
// One cannon for sale in the shop's cannon section, hidden once the cannon is unlocked by any means.
#include <memory>

#include "data/tables/Ball.h"
#include "engine/template/Binder.h"
#include "windows/shop/IGoodItem.h"
#include "windows/shop/ShopPurchasePack.h"

class UIShopPopupSingleGunItem : public ShopPurchasePack, public IGoodItem {
 public:
  static void Bind(engine::Binder<UIShopPopupSingleGunItem>& b);
  bool ShouldShow() override;
  void Hide() override;
  void Show() override;

 protected:
  void OnShopSuc() override;

 private:
  int _goodsId = 0;
  BallType _ballType = BallType::none;
  std::shared_ptr<Ball> _ball;
};
