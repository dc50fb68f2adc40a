/*
 * Decides whether a panel pack is for sale, fills its face and finishes its grant. ShouldShow must
 * have returned true before Show runs, because it loads the goods row that Show reads without a
 * null test.
 */
#include "windows/shop/ShopPanelPack.h"

#include "data/player/PlayerMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIController.h"
#include "windows/shop/UIShopPopup.h"

bool ShopPanelPack::ShouldShow() {
  PlayerMgr* players = ShopGoods::Players();
  // Tested before the rows are taken, so an unlocked pack logs no missing row.
  if (!players || IsUnlocked(*players)) return false;
  if (!TakeRows(ShopGoodsMgr::Instance()->GetGoodsConfig(_goodsId))) return false;
  // TakeRows sets _productId, so this test has to follow it.
  return !players->ContainsProduct(_productId);
}

void ShopPanelPack::Hide() {
  sceneObject().setActive(false);
}

void ShopPanelPack::Show() {
  sceneObject().setActive(true);
  for (const ShopGoods::Pair& pair : ShopGoods::Pairs(_goodsConfig->content)) {
    if (pair.code == static_cast<int>(GoodsType::Gold)) {
      SetMoney(ShopGoods::Amount(pair.value));
    } else if (pair.code == static_cast<int>(GoodsType::Diamond)) {
      SetDiamond(ShopGoods::Amount(pair.value));
    } else {
      TakeGrant(pair);
    }
  }
  UpdateCost();
}

// Relies on the amounts that Show stored through SetMoney and SetDiamond.
void ShopPanelPack::FinishGrant(PlayerMgr& players) {
  GrantCurrency();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup>();
  ShopGoods::RaiseItemAnimationBack();
  players.PurchaseProduct(_productId);
}
