#pragma once
// Free gold or diamonds for a rewarded video, offered after quick taps on an upgrade the player cannot
// pay for. Without a watch-ad goods row of the type it offers nothing.
#include <memory>

#include "core/Long2.h"
#include "data/tables/GameEnums.h"
#include "data/tables/ShopGoodsConfig.h"
#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "ui/UIPopup.h"

class UIShopMoneyPopupTip : public UIPopup {
 public:
  static constexpr int kWatchesPerDay = 3;

  static void Bind(engine::Binder<UIShopMoneyPopupTip>& b);
  void InitPopup() override {}
  void InitData(GoodsType goodsType);
  void OnVedioBtnClick();
  void OnCloseBtnClick();

 private:
  engine::Handle<engine::Image> _freeImg;
  Foundation::Long2 _money;
  Foundation::Long2 _diamond;
  std::shared_ptr<ShopGoodsConfig> _goodsConfig;
};
