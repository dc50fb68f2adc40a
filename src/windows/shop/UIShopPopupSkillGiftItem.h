#pragma once
// One purchasable skill for sale in the shop's skill section, hidden once the skill is unlocked.
#include "data/tables/GameEnums.h"
#include "engine/template/Binder.h"
#include "windows/shop/IGoodItem.h"
#include "windows/shop/ShopPurchasePack.h"

class UIShopPopupSkillGiftItem : public ShopPurchasePack, public IGoodItem {
 public:
  static void Bind(engine::Binder<UIShopPopupSkillGiftItem>& b);
  bool ShouldShow() override;
  void Hide() override;
  void Show() override;

 protected:
  void OnShopSuc() override;

 private:
  int _goodsId = 0;
  SkillType _type = SkillType::none;
  SkillType _skillType = SkillType::none;
};
