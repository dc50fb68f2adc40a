/*
 * Declares a cell that holds one goods row and turns a tap into bombs; InitData has to come first,
 * as a tap needs the row it stores.
 */
#pragma once
// A pack of bombs for diamonds in the shop's bomb section.
#include <memory>

#include "data/tables/GameEnums.h"
#include "data/tables/ShopGoodsConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIShopPopupBoomItem : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIShopPopupBoomItem>& b);
  void InitData(std::shared_ptr<ShopGoodsConfig> config);
  void OnSelfBtnClick();

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _winBoomImg;
  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::Text> _numText;
  engine::Handle<engine::Text> _costText;
  engine::Handle<engine::Image> _diamondIcon;
  std::shared_ptr<ShopGoodsConfig> _goodsConfig;
  // Bombs added per purchase, 0 or more; set only for rows paid in diamonds.
  int _count = 0;
  BuyWay _buyWay = BuyWay::Diamond;
};
