/*
 * Supplies the skill-specific steps of a panel pack. The template's _type decides whether the pack
 * is unlocked, while _skillType, read from the row, is what a purchase unlocks.
 */
#include "windows/shop/UIShopPopupSkillGiftItem.h"

#include <optional>

#include "data/player/PlayerMgr.h"

bool UIShopPopupSkillGiftItem::IsUnlocked(PlayerMgr& players) const {
  return players.IsUnlockIAPSkill(_type);
}

void UIShopPopupSkillGiftItem::TakeGrant(const ShopGoods::Pair& pair) {
  if (pair.code != static_cast<int>(GoodsType::Skill)) return;
  const std::optional<int> number = ShopGoods::Integer(pair.value);
  // The content may give the skill as a number or as an enumerator's name: "3" is cast directly,
  // other text is looked up. Text that matches nothing becomes none, and OnShopSuc then unlocks no
  // skill.
  const std::optional<SkillType> skill =
      number ? std::optional(static_cast<SkillType>(*number)) : EnumFromName<SkillType>(pair.value);
  _skillType = skill.value_or(SkillType::none);
}

void UIShopPopupSkillGiftItem::OnShopSuc() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  if (_skillType != SkillType::none) players->UnlockIAPSkill(_skillType);
  FinishGrant(*players);
}

void UIShopPopupSkillGiftItem::Bind(engine::Binder<UIShopPopupSkillGiftItem>& b) {
  b.field<int>("_goodsId", &UIShopPopupSkillGiftItem::_goodsId)
      .field("_type", &UIShopPopupSkillGiftItem::_type);
  BindFace(b);
}
