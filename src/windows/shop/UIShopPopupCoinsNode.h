#pragma once
// One row of a shop cell list: three cells showing the goods of its row index.
#include "data/tables/GameEnums.h"
#include "engine/template/Binder.h"
#include "ui/ScrollRectItem.h"

class UIShopPopupCoinsNode : public ScrollRectItem {
 public:
  static void Bind(engine::Binder<UIShopPopupCoinsNode>& b);
  int Index() const override { return _index; }
  void SetIndex(int value) override;

 private:
  void InitData();

  GoodsType _goodsType = GoodsType::Diamond;
};
