#pragma once
// The go-to-shop prompt a row opens when the player is short of a currency, as far as the rows need it
// until the shop is built: it opens for the currency it is given and closes from its button.
#include <any>

#include "data/tables/GameEnums.h"
#include "engine/template/Binder.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"

class UIGotoShopPopup : public UIPopup {
 public:
  static void Bind(engine::Binder<UIGotoShopPopup>& b) { b.method("Close", &UIGotoShopPopup::Close); }
  void InitPopup() override {}
  void InitData(const std::any& /*goods*/, CoinType coinType) { _coinType = coinType; }
  CoinType ShortOf() const { return _coinType; }
  void Close() {
    if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGotoShopPopup>();
  }

 private:
  CoinType _coinType = CoinType::money;
};
