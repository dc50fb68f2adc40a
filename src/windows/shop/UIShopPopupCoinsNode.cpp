/*
 * Maps one row of a scrolling list to a consecutive slice of a goods list. Setting the index moves
 * the row and then refills its cells, so a recycled row needs no other call.
 */
#include "windows/shop/UIShopPopupCoinsNode.h"

#include "data/tables/ShopGoodsMgr.h"
#include "engine/scene/SceneObject.h"
#include "ui/ScrollRectEx.h"
#include "windows/shop/UIShopPopupCoinItem.h"

void UIShopPopupCoinsNode::SetIndex(int value) {
  _index = value;
  if (ScrollRectEx* list = Scroller()) transform().setLocalPosition(list->GetPosition(value));
  InitData();
}

void UIShopPopupCoinsNode::InitData() {
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  const std::vector<ShopGoodsMgr::Goods>* list = nullptr;
  switch (_goodsType) {
    case GoodsType::Diamond:
      list = &goods.CoinsConfig_diamond();
      break;
    case GoodsType::Gold:
      list = &goods.CoinsConfig_money();
      break;
    case GoodsType::Skin:
      list = &goods.CoinsConfig_skin();
      break;
    default:
      return;
  }
  // Passing true includes inactive cells; otherwise a cell hidden by an earlier fill would drop
  // out, shrinking n and shifting every slice.
  const auto cells = sceneObject().getComponentsInChildren<UIShopPopupCoinItem>(true);
  const size_t n = cells.size();
  for (size_t k = 0; k < n; ++k) {
    // With three cells, row 2 covers goods 6, 7 and 8; a list of eight fills two cells and hides
    // the third.
    const size_t at = k + static_cast<size_t>(_index) * n;
    const bool shown = at < list->size();
    cells[k]->sceneObject().setActive(shown);
    if (shown) cells[k]->InitData((*list)[at]);
  }
}

void UIShopPopupCoinsNode::Bind(engine::Binder<UIShopPopupCoinsNode>& b) {
  b.field("_goodsType", &UIShopPopupCoinsNode::_goodsType);
}
