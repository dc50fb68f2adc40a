#include "windows/shop/UIShopPopupSkillGiftItem.h"

#include "data/player/PlayerMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopup.h"

bool UIShopPopupSkillGiftItem::ShouldShow() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players || players->IsUnlockIAPSkill(_type)) return false;
  if (!TakeRows(ShopGoodsMgr::Instance()->GetGoodsConfig(_goodsId))) return false;
  return !players->ContainsProduct(_productId);
}

void UIShopPopupSkillGiftItem::Hide() {
  sceneObject().setActive(false);
}

void UIShopPopupSkillGiftItem::Show() {
  sceneObject().setActive(true);
  for (const ShopGoods::Pair& pair : ShopGoods::Pairs(_goodsConfig->content)) {
    if (pair.code == static_cast<int>(GoodsType::Gold)) {
      SetMoney(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Diamond)) {
      SetDiamond(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Skill)) {
      const std::optional<int> number = ShopGoods::Integer(pair.value);
      const std::optional<SkillType> skill =
          number ? std::optional(static_cast<SkillType>(*number)) : EnumFromName<SkillType>(pair.value);
      _skillType = skill.value_or(SkillType::none);
    }
  }
  UpdateCost();
}

void UIShopPopupSkillGiftItem::OnShopSuc() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  if (_skillType != SkillType::none) players->UnlockIAPSkill(_skillType);
  GrantCurrency();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup>();
  ShopGoods::RaiseItemAnimationBack();
  players->PurchaseProduct(_productId);
}

void UIShopPopupSkillGiftItem::Bind(engine::Binder<UIShopPopupSkillGiftItem>& b) {
  b.field("_goodsId", &UIShopPopupSkillGiftItem::_goodsId)
      .field("_type", &UIShopPopupSkillGiftItem::_type)
      .method("OnSelfBtnClick", &UIShopPopupSkillGiftItem::OnSelfBtnClick);
}
