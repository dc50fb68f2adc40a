/*
 * Shows a long item list with a limited number of cells. CreateViewItem works out the grid and the
 * scroll limits, brings the number of cells into line and numbers them from 0. After that, every
 * content move passes through setContentAnchoredPosition, which lets Recycle compare the offset
 * with the limits; MoveRow then carries one row to the other end and ShiftContent makes up for the
 * jump. The list, the sibling order and the item indices must stay in the same order, because the
 * front cell's index tells whether an end is reached.
 */
#include "ui/CustomScrollRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Cast.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/ui/ContentSizeFitter.h"

namespace {

// Whole cells of `cell` that fit in `room`; none for an empty cell size.
int CellsIn(float room, float cell) {
  return cell > 0.f ? engine::truncToInt32(std::floor(room / cell)) : 0;
}

}  // namespace

engine::Vector2 CustomScrollRect::ViewSize() const {
  return viewRect().rect().size();
}

void CustomScrollRect::ResetGrid() {
  m_runCellGrid = {1, 1};
  engine::GridLayout* grid = m_gridLayoutGroup.get();
  if (grid && grid->constraint() != engine::GridConstraint::Flexible) {
    // A fixed constraint gives the number of cells across the scroll direction; a flexible grid
    // counts as one across.
    m_runCellGrid.x = vertical() ? grid->constraintCount() : 1;
    m_runCellGrid.y = horizontal() ? grid->constraintCount() : 1;
  }
  const engine::Vector2 view = ViewSize();
  if (vertical()) {
    // The two extra rows cover partly visible ones and leave a row to move: a view 250 high with
    // cells of 100 gets 2 + 2 = 4 rows.
    m_runCellGrid.y = CellsIn(view.y, m_itemSize.y) + 2;
  } else {
    m_runCellGrid.x = CellsIn(view.x, m_itemSize.x) + 2;
  }
}

void CustomScrollRect::ResetViewCell() {
  ResetGrid();
  // The item count is rounded up to whole rows. With 20 items, 3 across and 4 rows, it becomes 21,
  // the view holds 12 cells and the largest front index is 9, so the last cells run from 9 to 20.
  m_maxItemCount = m_maxCellCount;
  // References into the grid, so shortening `along` below changes m_runCellGrid itself. With few
  // items it drops to the rows that exist, and to zero for no items.
  int& across = vertical() ? m_runCellGrid.x : m_runCellGrid.y;
  int& along = vertical() ? m_runCellGrid.y : m_runCellGrid.x;
  const int r = m_maxCellCount % across;
  const int q = m_maxCellCount / across;
  if (r != 0) {
    m_maxItemCount += across - r;
    along = std::min(along, q + 1);
  } else {
    along = std::min(along, q);
  }
  m_viewCount = m_runCellGrid.x * m_runCellGrid.y;
  m_maxEndIndex = m_maxItemCount - m_viewCount;
}

void CustomScrollRect::ResetOffset() {
  engine::GridLayout* grid = m_gridLayoutGroup.get();
  const engine::RectOffset pad = grid ? grid->padding() : engine::RectOffset{};
  const engine::Vector2 spacing = grid ? grid->spacing() : engine::Vector2::zero();
  const float w = m_itemSize.x;
  const float h = m_itemSize.y;
  const float X = static_cast<float>(m_runCellGrid.x);
  const float Y = static_cast<float>(m_runCellGrid.y);
  const engine::Vector2 view = ViewSize();
  const float left = static_cast<float>(pad.left), right = static_cast<float>(pad.right);
  const float top = static_cast<float>(pad.top), bottom = static_cast<float>(pad.bottom);
  // Each limit pair holds the low bound in x and the high bound in y. Horizontal offsets are
  // negative as the content moves left: four cells of 100 in a view of 250, without padding or
  // spacing, give -100 and -50.
  m_limitX = {view.x - (w * X + left + right + spacing.x * (X - 1.f)) + w / 2.f, -w / 2.f - left};
  // The same sizes on the vertical axis give 50 and 400 - 250 - 50 = 100.
  m_limitY = {h / 2.f + top, h * Y + top + bottom + spacing.y * (Y - 1.f) - view.y - h / 2.f};
  m_deltaX = spacing.x + w;
  m_deltaY = spacing.y + h;
}

void CustomScrollRect::Refill(CustomScrollItem& cell, int index) {
  cell.SetIndex(index);
  // Cells that only fill up the last row are hidden, such as index 20 of 20 items. SetIndex runs
  // first, so InitData also sees such an index and must cope with it.
  cell.sceneObject().setActive(index >= 0 && index < m_maxCellCount);
}

// Runs again on each change of the item count, and starts over at the top with index 0. Without
// content, a grid or a first cell to copy, it stops early.
void CustomScrollRect::CreateViewItem() {
  engine::RectTransform* box = content();
  if (!box) return;
  if (auto* fitter = box->sceneObject().getComponent<engine::ContentSizeFitter>()) {
    fitter->setVerticalFit(vertical() ? engine::FitMode::PreferredSize : engine::FitMode::Unconstrained);
    fitter->setHorizontalFit(vertical() ? engine::FitMode::Unconstrained : engine::FitMode::PreferredSize);
  }
  m_gridLayoutGroup =
      engine::Handle<engine::GridLayout>(box->sceneObject().getComponent<engine::GridLayout>());
  engine::GridLayout* grid = m_gridLayoutGroup.get();
  if (!grid) return;
  // A view that scrolls only horizontally fills column by column, so that neighbours in the list
  // form the column that MoveRow carries over.
  grid->setStartAxis(horizontal() && !vertical() ? engine::GridAxis::Vertical : engine::GridAxis::Horizontal);
  m_itemSize = grid->cellSize();
  box->setAnchoredPosition(engine::Vector2::zero());
  // The order matters: the limits are computed from the grid that ResetViewCell sets, and both
  // need the item size read above.
  ResetViewCell();
  ResetOffset();

  std::vector<CustomScrollItem*> cells;
  // Cells from an earlier call are reused. Only when none is left does the content's first child
  // serve as the template.
  for (const auto& handle : m_itemList)
    if (CustomScrollItem* cell = handle.get()) cells.push_back(cell);
  if (cells.empty() && box->childCount() > 0) {
    if (auto* first = box->getChild(0)->sceneObject().getComponent<CustomScrollItem>())
      cells.push_back(first);
  }
  if (cells.empty()) return;
  // With no items the first cell stays, inactive, as the template of a later refill.
  const size_t keep = static_cast<size_t>(std::max(m_viewCount, 1));
  for (size_t k = keep; k < cells.size(); ++k) engine::Object::destroy(&cells[k]->sceneObject());
  cells.resize(std::min(cells.size(), keep));
  while (cells.size() < static_cast<size_t>(m_viewCount)) {
    engine::SceneObject* made = engine::instantiate(cells.front()->sceneObject(), box, false);
    if (!made) break;
    made->transform().setLocalScale(engine::Vector3::one());
    made->transform().setLocalPosition(engine::Vector3::zero());
    CustomScrollItem* cell = made->getComponent<CustomScrollItem>();
    if (!cell) break;
    cells.push_back(cell);
  }
  m_itemList.clear();
  for (size_t k = 0; k < cells.size(); ++k) {
    m_itemList.emplace_back(cells[k]);
    // With no items, the one cell that was kept gets index 0, which is out of range, and is
    // thereby hidden.
    Refill(*cells[k], static_cast<int>(k));
  }
}

void CustomScrollRect::setContentAnchoredPosition(engine::Vector2 position) {
  engine::ScrollView::setContentAnchoredPosition(position);
  // Read back from the content instead of taken from the argument, so it holds what the base class
  // really applied.
  if (engine::RectTransform* box = content()) m_offset = box->anchoredPosition();
  SetVertical();
  SetHorizontal();
}

void CustomScrollRect::ShiftContent(engine::Vector2 delta) {
  engine::RectTransform* box = content();
  if (!box) return;
  box->setAnchoredPosition(box->anchoredPosition() + delta);
  m_offset = box->anchoredPosition();
  // The start position moves by the same amount as the content, so the distance between them, and
  // with it a drag in progress, is unaffected by the jump.
  setContentStartPosition(contentStartPosition() + delta);
  updateBounds();
  updatePrevData();
}

void CustomScrollRect::SetVertical() {
  Recycle(1);
}

void CustomScrollRect::SetHorizontal() {
  Recycle(0);
}

void CustomScrollRect::Recycle(int axis) {
  const bool alongY = axis == 1;
  // If the cells already cover every item, there is nothing to recycle.
  if (!(alongY ? vertical() : horizontal()) || m_maxCellCount <= m_viewCount || m_itemList.empty()) return;
  const float at = m_offset[axis];
  const engine::Vector2 limit = alongY ? m_limitY : m_limitX;
  if (at > limit.x && at < limit.y) return;
  if (!m_itemList.front().get()) return;
  // Later items come into view when the content rises (vertical) or moves left (horizontal).
  const bool highIsForward = alongY;
  // At most one row moves per call. If the forward or backward end is already reached here, the
  // low limit is still tested.
  if (at >= limit.y && MoveRow(axis, highIsForward)) return;
  if (at <= limit.x) MoveRow(axis, !highIsForward);
}

bool CustomScrollRect::MoveRow(int axis, bool forward) {
  const bool alongY = axis == 1;
  const int first = m_itemList.front()->Index();
  // With a largest front index of 9, the front cell steps through 0, 3, 6 and 9 for 3 across, and
  // then no row moves forward.
  if (forward ? first >= m_maxEndIndex : first <= 0) return false;
  const int across = alongY ? m_runCellGrid.x : m_runCellGrid.y;
  for (int i = 0; i < across; ++i) {
    engine::Handle<CustomScrollItem> moved = forward ? m_itemList.front() : m_itemList.back();
    if (forward) {
      m_itemList.pop_front();
      m_itemList.push_back(moved);
    } else {
      m_itemList.pop_back();
      m_itemList.push_front(moved);
    }
    if (CustomScrollItem* cell = moved.get()) {
      if (forward) {
        // The sibling order follows the list, since the grid layout places its children by it.
        cell->transform().setAsLastSibling();
      } else {
        cell->transform().setAsFirstSibling();
      }
      // With 12 cells and 3 across, moving forward turns indices 0, 1, 2 into 12, 13, 14. Moving
      // back takes 14, 13, 12 in turn and puts each in front, which restores the order 0, 1, 2.
      Refill(*cell, cell->Index() + (forward ? m_viewCount : -m_viewCount));
    }
  }
  // The content steps back by a cell so that the moved row takes the place it left.
  const float cell = alongY ? m_deltaY : m_deltaX;
  engine::Vector2 shift;
  // The step includes the spacing. Moving forward shifts the content down on the vertical axis and
  // right on the horizontal one; moving back does the opposite.
  shift[axis] = (forward == alongY) ? -cell : cell;
  ShiftContent(shift);
  return true;
}

void CustomScrollRect::Bind(engine::Binder<CustomScrollRect>& b) {
  b.field("m_gridLayoutGroup", &CustomScrollRect::m_gridLayoutGroup);
}
