#pragma once
// The cannon pack (every cannon at level 1) and the max-level cannon pack (every cannon at its top).
#include <memory>
#include <vector>

#include "data/tables/Ball.h"
#include "engine/template/Binder.h"
#include "windows/shop/ShopPurchasePack.h"

class UIShopPopupGiftGunItem : public ShopPurchasePack {
 public:
  static void Bind(engine::Binder<UIShopPopupGiftGunItem>& b);
  void InitData(std::shared_ptr<ShopGoodsConfig> config);

 protected:
  int PriceMultiplier() const override { return _isMaxGun ? 5 : 2; }
  void OnShopSuc() override;

 private:
  bool _isMaxGun = false;
  // Shown as the template has them.
  std::vector<engine::Handle<engine::Text>> _nameTexts;
  std::vector<engine::Handle<engine::Text>> _lvTexts;
  std::vector<std::shared_ptr<Ball>> _balls;
};
