#pragma once
// A gold-for-diamonds confirmation: the goods, their price, and a confirm that pays on the spot.
#include <functional>
#include <memory>

#include "core/Long2.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "ui/UIPopup.h"

class UIShopPopupTip : public UIPopup {
 public:
  static void Bind(engine::Binder<UIShopPopupTip>& b);
  void InitPopup() override {}
  void InitData(std::function<void()> confirmCB, std::shared_ptr<engine::Sprite> icon, Foundation::Long2 num,
                Foundation::Long2 cost);
  void OnConfirmBtnClick();
  void OnCloseBtnClick();

 private:
  engine::Handle<engine::Image> _costImg;
  std::function<void()> _confirmCB;
  Foundation::Long2 _cost;
  Foundation::Long2 _num;
};
