#pragma once
// The main shop popup, as far as the battle and the rows need it until the shop is built: a popup the
// remove-ads rule closes by type, and which a row scrolls to the goods of a currency.
#include "data/tables/GameEnums.h"
#include "ui/UIPopup.h"

class UIShopPopup : public UIPopup {
 public:
  void InitPopup() override {}
  void SetContentPos(CoinType coinType, bool /*animate*/) { _contentType = coinType; }
  CoinType ContentType() const { return _contentType; }

 private:
  CoinType _contentType = CoinType::money;
};
