#pragma once
// One row of the shop tab: a real-money product with its icon, name, amount and the store's price.
// Tapping it starts the purchase through the purchase controller.
#include <memory>
#include <string>

#include "data/tables/IAPProductConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

class UIShopPanelItem : public ScrollRectItem {
 public:
  int Index() const override { return _index; }
  void SetIndex(int value) override;
  void InitData();
  void OnSelfBtnClick();

  const std::string& ProductId() const { return _productId; }
  static void Bind(engine::Binder<UIShopPanelItem>& b);

  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::Image> _icon;
  engine::Handle<MyText> _nameText;
  engine::Handle<engine::SceneObject> _otherGo;
  engine::Handle<engine::Text> _numText;
  engine::Handle<MyText> _costText;

 protected:
  void awake() override;

 private:
  void AttachFields();
  void ShowTexts();
  void ShowPrice();
  void OnBought();

  std::shared_ptr<IAPProductConfig> _iAPProductConfig;
  std::string _productId;
};
