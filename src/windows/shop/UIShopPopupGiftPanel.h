#pragma once
// A shop section of single packs: each pack still for sale is shown; a panel with none is hidden.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "windows/shop/IGoodItem.h"

class UIShopPopupGiftPanel : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIShopPopupGiftPanel>&) {}
  void Init();
  // How many packs the last Init showed.
  int ShownCount() const { return _shown; }

 protected:
  void awake() override;

 private:
  std::vector<IGoodItem*> _childGoodsItemList;
  int _shown = 0;
};
