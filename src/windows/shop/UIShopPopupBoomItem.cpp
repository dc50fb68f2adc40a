/*
 * Fills one bomb pack cell from its goods row and sells the pack on a tap. awake finds the labels
 * by path and hooks the button, InitData then keeps the row, the way of paying and the bomb count,
 * and a tap reads them back. A cell with no row, or one not paid in diamonds, ignores taps.
 */
#include "windows/shop/UIShopPopupBoomItem.h"

#include <utility>

#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "windows/shop/ShopGoods.h"

void UIShopPopupBoomItem::awake() {
  _selfBtn = engine::Handle<engine::Button>(sceneObject().getComponent<engine::Button>());
  _icon = engine::Handle<engine::Image>(ShopGoods::Find<engine::Image>(transform(), "icon"));
  _numText = engine::Handle<engine::Text>(ShopGoods::Find<engine::Text>(transform(), "numText"));
  _costText = engine::Handle<engine::Text>(ShopGoods::Find<engine::Text>(transform(), "priceBg/diamondText"));
  _diamondIcon =
      engine::Handle<engine::Image>(ShopGoods::Find<engine::Image>(transform(), "priceBg/diamondText/icon"));
  if (engine::Button* button = _selfBtn.get()) {
    button->onClick.addListener([self = engine::Handle<UIShopPopupBoomItem>(this)] {
      if (UIShopPopupBoomItem* item = self.get()) item->OnSelfBtnClick();
    });
  }
}

void UIShopPopupBoomItem::InitData(std::shared_ptr<ShopGoodsConfig> config) {
  _goodsConfig = std::move(config);
  if (!_goodsConfig) return;
  _buyWay = static_cast<BuyWay>(_goodsConfig->buyWay);
  if (engine::Image* icon = _icon.get()) icon->setSprite(AssetHelper::GetShopIcon(_goodsConfig->icon));
  ShopGoods::SetText(_numText, ShopGoods::Int(ShopGoods::Amount(_goodsConfig->content)));
  if (_buyWay != BuyWay::Diamond) return;
  // Content that is negative or not a whole number counts as 0. This parsed count replaces the
  // text set above, so the number shown is the number added.
  _count = std::max(0, ShopGoods::Integer(_goodsConfig->content).value_or(0));
  ShopGoods::SetText(_numText, std::to_string(_count));
  ShopGoods::SetText(_costText, ShopGoods::Int(ShopGoods::Amount(_goodsConfig->price)));
}

void UIShopPopupBoomItem::OnSelfBtnClick() {
  PlayerMgr* players = ShopGoods::Players();
  if (!_goodsConfig || !players || _buyWay != BuyWay::Diamond) return;
  const Foundation::Long2 cost = ShopGoods::Amount(_goodsConfig->price);
  // Checked before the event and the cut, so a pack the player cannot pay for leaves the balance
  // and the bomb count alone.
  if (!players->IsEnoughCoin(CoinType::diamond, cost)) {
    ShopGoods::ShowShortfall(74);
    return;
  }
  ShopGoods::SendBuyEvent(_goodsConfig->id);
  players->CutCoin(CoinType::diamond, cost);
  players->AddPropCount(PropType::boom, _count);
}

void UIShopPopupBoomItem::Bind(engine::Binder<UIShopPopupBoomItem>& b) {
  b.field("_winBoomImg", &UIShopPopupBoomItem::_winBoomImg)
      .method("OnSelfBtnClick", &UIShopPopupBoomItem::OnSelfBtnClick);
}
