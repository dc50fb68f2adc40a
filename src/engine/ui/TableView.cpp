/*
 * Builds a vertical list with a row for each index the data source reports. reloadData asks the
 * source for count, size and cell, stacks the cells from the top, hooks each one up for pointer
 * events and destroys the leftovers. Source and owner callbacks run through guarded and may change
 * or destroy the table meanwhile.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

int TableView::askCount() {
  // Stays 0 when there is no callback or it ends without giving a count.
  int count = 0;
  if (source_.count) guarded(this, "TableView count", [&] { count = source_.count(); });
  return std::max(count, 0);
}

float TableView::askSize(int index) {
  float size = 0.f;
  if (source_.cellSize) guarded(this, "TableView cellSize", [&] { size = source_.cellSize(index); });
  // A NaN, infinite or negative size counts as 0, since it would spoil the position of every later
  // row.
  return std::isfinite(size) && size > 0.f ? size : 0.f;
}

SceneObject* TableView::askCell(int index, SceneObject* reused) {
  SceneObject* cell = nullptr;
  if (source_.cellAtIndex)
    guarded(this, "TableView cellAtIndex", [&] { cell = source_.cellAtIndex(index, reused); });
  return cell;
}

void TableView::place(SceneObject& cell, float top, float height) {
  RectTransform* rt = cell.rectTransform();
  if (!rt) {
    Log::warning("TableView: the cell " + cell.name() + " has no rect; left where it is", "engine");
    return;
  }
  // Anchored along the parent's top edge, with no extra width and the pivot at the top, the cell
  // fills the width and hangs down from `top`.
  rt->setAnchorMin(Vector2(0.f, 1.f));
  rt->setAnchorMax(Vector2(1.f, 1.f));
  rt->setPivot(Vector2(0.5f, 1.f));
  rt->setSizeDelta(Vector2(0.f, height));
  rt->setAnchoredPosition(Vector2(0.f, -top));
}

void TableView::reloadData() {
  RectTransform* content = content_.get();
  if (!content) {
    Log::warning("TableView: no content to reload into", "engine");
    return;
  }
  // A callback can destroy this table during the loop; the handle shows that without touching a
  // member.
  Handle<TableView> alive(this);
  std::vector<Handle<SceneObject>> before;
  before.swap(cells_);
  int count = askCount();
  float top = 0.f;
  for (int i = 0; i < count && alive; ++i) {
    SceneObject* reused =
        i < static_cast<int>(before.size()) ? before[static_cast<size_t>(i)].get() : nullptr;
    float height = askSize(i);
    SceneObject* cell = askCell(i, reused);
    if (!alive || !content_) return;
    // A missing cell is stored too, so positions in cells_ match row indexes; its height still
    // counts, leaving a gap.
    cells_.push_back(Handle<SceneObject>(cell));
    if (cell) {
      // Parented before it is placed, because the anchors refer to the parent.
      cell->transform().setParent(content, false);
      place(*cell, top, height);
      announce(*cell);
      if (!alive || !content_) return;
    }
    top += height;
  }
  if (!alive) return;
  // Cells that no index took any more.
  for (const Handle<SceneObject>& old : before) {
    SceneObject* cell = old.get();
    // With five old cells and three rows that reuse theirs, the last two go. A cell the source
    // declined to reuse goes as well.
    if (cell && std::find(cells_.begin(), cells_.end(), old) == cells_.end()) Object::destroy(cell);
  }
  // Rows of 40 and 60 have tops 0 and 40 and give 100 here.
  content->setSizeDelta(Vector2(content->sizeDelta().x, top));
}

// The cell hears the pointer for this table, then the owner may fill it in.
void TableView::announce(SceneObject& cell) {
  auto* hook = cell.getComponent<TableViewCell>();
  // A reused cell keeps its hook instead of gaining a second one.
  if (!hook) hook = cell.addComponent<TableViewCell>();
  if (hook) hook->setTable(this);
  // The callback is copied first, so it may replace onCellInit while it runs.
  if (CellInit init = onCellInit) guarded(this, "TableView onCellInit", [&] { init(this, &cell); });
}

void TableView::cellPressed(bool pressed, SceneObject& cell, SceneObject* object) {
  if (CellPress press = onCellPress)
    guarded(this, "TableView onCellPress", [&] { press(pressed, &cell, object); });
}

void TableView::cellClicked(SceneObject& cell, SceneObject* clicked) {
  if (CellClick click = onCellClick) guarded(this, "TableView onCellClick", [&] { click(&cell, clicked); });
}

SceneObject* TableView::cellAt(int index) const {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  // Null for a row without a cell. During a reload, only rows reached so far can be found.
  return cells_[static_cast<size_t>(index)].get();
}

void TableView::Bind(Binder<TableView>& b) {
  b.field("content", &TableView::content_);
}

}  // namespace engine
