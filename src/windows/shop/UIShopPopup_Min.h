#pragma once
// The small remove-ads shop: the two ad-removal packs without the rest of the shop.
#include "engine/template/Binder.h"
#include "ui/UIPopup.h"

class UIShopPopup_Min : public UIPopup {
 public:
  static void Bind(engine::Binder<UIShopPopup_Min>& b);
  void InitPopup() override;
  void OnCloseBtnClick();
  // The name the stand-in's template called.
  void Close() { OnCloseBtnClick(); }

 protected:
  void awake() override;
};
