#include "windows/shop/UIShopPopupBoomItem.h"

#include <utility>

#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "windows/shop/ShopGoods.h"

void UIShopPopupBoomItem::awake() {
  if (auto* button = sceneObject().getComponent<engine::Button>()) {
    button->onClick.addListener([self = engine::Handle<UIShopPopupBoomItem>(this)] {
      if (UIShopPopupBoomItem* item = self.get()) item->OnSelfBtnClick();
    });
  }
}

void UIShopPopupBoomItem::InitData(std::shared_ptr<ShopGoodsConfig> config) {
  _goodsConfig = std::move(config);
  if (!_goodsConfig) return;
  _buyWay = static_cast<BuyWay>(_goodsConfig->buyWay);
  if (auto* icon = ShopGoods::Find<engine::Image>(transform(), "icon"))
    icon->setSprite(AssetHelper::GetShopIcon(_goodsConfig->icon));
  ShopGoods::SetText(transform(), "numText", ShopGoods::Int(ShopGoods::Amount(_goodsConfig->content)));
  if (_buyWay != BuyWay::Diamond) return;
  _count = std::max(0, ShopGoods::Integer(_goodsConfig->content).value_or(0));
  ShopGoods::SetText(transform(), "numText", std::to_string(_count));
  ShopGoods::SetText(transform(), "priceBg/diamondText",
                     ShopGoods::Int(ShopGoods::Amount(_goodsConfig->price)));
}

void UIShopPopupBoomItem::OnSelfBtnClick() {
  PlayerMgr* players = ShopGoods::Players();
  if (!_goodsConfig || !players || _buyWay != BuyWay::Diamond) return;
  const Foundation::Long2 cost = ShopGoods::Amount(_goodsConfig->price);
  if (!players->IsEnoughCoin(CoinType::diamond, cost)) {
    ShopGoods::ShowShortfall(74);
    return;
  }
  ShopGoods::SendBuyEvent(_goodsConfig->id);
  players->CutCoin(CoinType::diamond, cost);
  players->AddPropCount(PropType::boom, _count);
}

void UIShopPopupBoomItem::Bind(engine::Binder<UIShopPopupBoomItem>& b) {
  b.method("OnSelfBtnClick", &UIShopPopupBoomItem::OnSelfBtnClick);
}
