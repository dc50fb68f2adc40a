#pragma once
// One purchasable skill for sale in the shop's skill section, hidden once the skill is unlocked.
#include "data/tables/GameEnums.h"
#include "engine/template/Binder.h"
#include "windows/shop/ShopPanelPack.h"

class UIShopPopupSkillGiftItem : public ShopPanelPack {
 public:
  static void Bind(engine::Binder<UIShopPopupSkillGiftItem>& b);

 protected:
  bool IsUnlocked(PlayerMgr& players) const override;
  void TakeGrant(const ShopGoods::Pair& pair) override;
  void OnShopSuc() override;

 private:
  SkillType _type = SkillType::none;
  SkillType _skillType = SkillType::none;
};
