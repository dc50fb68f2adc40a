#pragma once
// One cannon for sale in the shop's cannon section, hidden once the cannon is unlocked by any means.
#include <memory>

#include "data/tables/Ball.h"
#include "engine/template/Binder.h"
#include "windows/shop/ShopPanelPack.h"

class UIShopPopupSingleGunItem : public ShopPanelPack {
 public:
  static void Bind(engine::Binder<UIShopPopupSingleGunItem>& b);

 protected:
  bool IsUnlocked(PlayerMgr& players) const override;
  void TakeGrant(const ShopGoods::Pair& pair) override;
  void OnShopSuc() override;

 private:
  BallType _ballType = BallType::none;
  std::shared_ptr<Ball> _ball;
};
