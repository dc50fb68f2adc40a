/*
 * Builds one group's cells from the skin tables and lays them out by hand in a three-column grid.
 * InitData clears earlier cells, adds one per table row plus a placeholder, then calls PlaceCells.
 * _cells fixes the grid order, and the resulting _height is what the window uses to stack groups.
 */
#include "windows/skins/UISkinWindowItem.h"

#include "data/tables/BallMgr.h"
#include "data/tables/SkinConfigMgr.h"
#include "engine/core/Object.h"
#include "engine/template/Binder.h"
#include "windows/skins/UISkinItem.h"

void UISkinWindowItem::InitData(UISkinToggle toggle, BallType ballType) {
  _uiSkinToggle = toggle;
  if (engine::SceneObject* title = _titleGo.get()) title->setActive(toggle == UISkinToggle::Ball);
  engine::Transform* grid = _itemBg.get();
  if (!grid) return;
  // Removing the earlier cells lets InitData be called again on the same group without leaving
  // duplicates.
  for (const auto& cell : _cells)
    if (engine::SceneObject* old = cell.get()) engine::Object::destroy(old);
  _cells.clear();
  const SkinConfigMgr& skins = *SkinConfigMgr::Instance();
  switch (toggle) {
    case UISkinToggle::Ball: {
      // The level 1 ball supplies the group's title; without it the title text stays as it was.
      auto first = BallMgr::Instance()->GetBallByLv(ballType, 1);
      if (MyText* name = _titleNameText.get(); name && first) name->SetText(first->nameId);
      if (const auto* rows = skins.BallSkinConfigs().Find(ballType))
        for (const auto& [id, row] : rows->Entries()) AddCell(true, toggle, id, ballType);
      break;
    }
    case UISkinToggle::UI:
      for (const auto& [id, row] : skins.UiSkinConfigs().Entries()) AddCell(true, toggle, id, ballType);
      break;
    case UISkinToggle::AutoBall:
      for (const auto& [id, row] : skins.AutoBallSkinConfigs().Entries()) AddCell(true, toggle, id, ballType);
      break;
  }
  // Added last so that it takes the final grid slot. With isData false the cell ignores the other
  // three arguments.
  AddCell(false, UISkinToggle::Ball, 0, BallType::general);
  PlaceCells();
}

void UISkinWindowItem::PlaceCells() {
  const float top = _uiSkinToggle == UISkinToggle::Ball ? kTitleHeight : 0.f;
  const int count = static_cast<int>(_cells.size());
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* cell = _cells[static_cast<size_t>(i)].get();
    engine::RectTransform* rect = cell ? cell->rectTransform() : nullptr;
    if (!rect) continue;
    // Columns sit at x -310, 0 and 310 around the centre. Cell 4 of a Ball group is in column 1,
    // row 1, so x is 0 and y is -(90 + 360 + 165) = -615, the last term reaching the cell's
    // middle.
    const int column = i % kColumns, row = i / kColumns;
    rect->setAnchoredPosition(
        engine::Vector2(static_cast<float>(column - 1) * (kCellWidth + kSpacing),
                        -(top + static_cast<float>(row) * (kCellHeight + kSpacing) + kCellHeight / 2.f)));
  }
  // Rounds up so a partly filled row counts in full: 4 cells give (4 + 2) / 3 = 2 rows, and a Ball
  // group is 90 + 2 * 360 = 810 high, with spacing below the last row included.
  const int rows = (count + kColumns - 1) / kColumns;
  _height = top + static_cast<float>(rows) * (kCellHeight + kSpacing);
  if (engine::RectTransform* self = sceneObject().rectTransform())
    self->setSizeDelta(engine::Vector2(self->sizeDelta().x, _height));
}

void UISkinWindowItem::AddCell(bool isData, UISkinToggle toggle, int skinId, BallType ballType) {
  if (!_skinItem || !_itemBg.get()) return;
  engine::SceneObject* cell = engine::instantiate(*_skinItem, _itemBg.get());
  if (!cell) return;
  cell->transform().setLocalScale(engine::Vector3::one());
  // Kept even if the object has no UISkinItem, so it still takes a slot and is destroyed on the
  // next InitData.
  _cells.emplace_back(cell);
  if (UISkinItem* item = cell->getComponent<UISkinItem>()) item->InitData(isData, toggle, skinId, ballType);
}

void UISkinWindowItem::Bind(engine::Binder<UISkinWindowItem>& b) {
  b.field("_titleGo", &UISkinWindowItem::_titleGo)
      .field("_titleNameText", &UISkinWindowItem::_titleNameText)
      .field("_itemBg", &UISkinWindowItem::_itemBg)
      .field("_skinItem", &UISkinWindowItem::_skinItem);
}
