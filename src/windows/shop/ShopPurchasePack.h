#pragma once
// What the shop's four store packs share: their goods and product rows, the price and the struck-out
// higher price, and the purchase whose success action grants the pack. Each pack says what it grants.
#include <memory>
#include <string>

#include "core/Long2.h"
#include "data/tables/IAPProductConfig.h"
#include "data/tables/ShopGoodsConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ShopPurchasePack : public engine::Behaviour {
 public:
  // The struck-out price: the store's price (rounded half to even at 2 places) or the table's shown
  // price (exact), times the multiplier, after the currency sign the price starts with. Empty when the
  // price holds no number.
  static std::string OldPrice(const std::string& storePrice, const std::string* storeAmount,
                              const std::string& showMoney, int multiplier);

  void OnSelfBtnClick();

 protected:
  // The texts every pack's template sets.
  template <class Pack>
  static void BindFace(engine::Binder<Pack>& b) {
    using TextRef = engine::Handle<engine::Text>;
    b.template field<TextRef>("_curCostText", &Pack::_curCostText)
        .template field<TextRef>("_oldCostText", &Pack::_oldCostText)
        .template field<TextRef>("_moneyText", &Pack::_moneyText)
        .template field<TextRef>("_diamondText", &Pack::_diamondText)
        .method("OnSelfBtnClick", &Pack::OnSelfBtnClick);
  }
  void awake() override;
  // Takes the goods row and its product row; false, logged, when either is missing.
  bool TakeRows(std::shared_ptr<ShopGoodsConfig> goods);
  void SetMoney(const Foundation::Long2& money);
  void SetDiamond(const Foundation::Long2& diamond, bool twoDecimals = false);
  void UpdateCost();
  virtual int PriceMultiplier() const { return 2; }
  // The pack's goods, run in the success action (currency at once), before the save.
  virtual void OnShopSuc() = 0;
  // Where the purchase was tapped, for the store's verification.
  virtual engine::Vector3 ClickPosition() { return transform().position(); }
  void GrantCurrency();

  std::shared_ptr<IAPProductConfig> _productConfig;
  std::shared_ptr<ShopGoodsConfig> _goodsConfig;
  std::string _productId;
  Foundation::Long2 _money;
  Foundation::Long2 _diamond;
  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::Text> _curCostText;
  engine::Handle<engine::Text> _oldCostText;
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<engine::Text> _diamondText;
};
