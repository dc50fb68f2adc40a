#pragma once
// Says that a currency is short and leads to its section of the main shop.
#include <functional>

#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "ui/MyText.h"
#include "ui/UIPopup.h"

class UIGotoShopPopup : public UIPopup {
 public:
  static void Bind(engine::Binder<UIGotoShopPopup>& b);
  void InitPopup() override {}
  void InitData(std::function<void()> confirmCB, CoinType coinType);
  void OnConfirmBtnClick();
  void OnCloseBtnClick();
  // The currency the prompt is about.
  CoinType ShortOf() const { return _coinType; }

 private:
  engine::Handle<engine::Button> _confrimBtn;
  engine::Handle<MyText> _confrimBtn_Text;
  std::function<void()> _confirmCB;
  CoinType _coinType = CoinType::money;
};
