#pragma once
// Sells one bomb for diamonds or a rewarded video and drops it at once: a bought bomb never enters the
// stock.
#include <any>
#include <optional>

#include "core/Long2.h"
#include "data/tables/PropConfig.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIWindow.h"

class UIShopBoomWindow : public UIWindow {
 public:
  static void Bind(engine::Binder<UIShopBoomWindow>& b);
  void InitWindow(const std::any& arg) override;
  void OnDiamondBtnClick();
  void OnVedioBtnClick();
  void OnCloseBtnClick();

 protected:
  void awake() override;

 private:
  void UseProp();

  engine::Handle<engine::Button> _diamondBtn;
  engine::Handle<engine::Text> _diamondBtn_text;
  Foundation::Long2 _price;
  engine::Handle<engine::Image> _diamondBtnImage;
  std::optional<PropConfig> _propConfig;
  std::optional<engine::Color> _faceColor;
};
