#pragma once
// A store pack of a gift panel (one cannon, one skill): for sale until what it grants is unlocked by any
// means or its product is bought; it reads its goods row when the panel shows it.
#include "windows/shop/IGoodItem.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/ShopPurchasePack.h"

class PlayerMgr;

class ShopPanelPack : public ShopPurchasePack, public IGoodItem {
 public:
  bool ShouldShow() override;
  void Hide() override;
  void Show() override;

 protected:
  // What the pack grants is the player's already.
  virtual bool IsUnlocked(PlayerMgr& players) const = 0;
  // A content pair other than gold and diamonds.
  virtual void TakeGrant(const ShopGoods::Pair& pair) = 0;
  // The currency, the shop closed and the product recorded, after the pack's own grant.
  void FinishGrant(PlayerMgr& players);

  int _goodsId = 0;
};
