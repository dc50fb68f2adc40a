#pragma once
// The go-to-shop prompt a row opens when the wallet is short, as far as the rows need it until the shop
// is built: a popup told which currency ran short, closed by its button.
#include <memory>

#include "data/tables/GameEnums.h"
#include "engine/template/Binder.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"

class UIGotoShopPopup : public UIPopup {
 public:
  static void Bind(engine::Binder<UIGotoShopPopup>& b) { b.method("Close", &UIGotoShopPopup::Close); }

  void InitPopup() override {}
  // The goods row is null when the prompt names only the currency.
  void InitData(std::shared_ptr<void> goods, CoinType coinType) {
    (void)goods;
    _coinType = coinType;
  }
  CoinType ShortOf() const { return _coinType; }
  void Close() {
    if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGotoShopPopup>();
  }

 private:
  CoinType _coinType = CoinType::money;
};
