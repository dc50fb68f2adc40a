/*
 * Passes a cell's pointer events on to its table, press and release through one call told apart by
 * the flag; when the handle gives no table, the event is dropped.
 */
#include "engine/ui/TableViewCell.h"

#include "engine/ui/TableView.h"

namespace engine {

void TableViewCell::onPointerDown(PointerEventData& eventData) {
  if (TableView* t = table_.get())
    t->cellPressed(true, sceneObject(), eventData.pointerPressRaycast.object.get());
}

// The object handed on is the one the press hit, not the one under the pointer at release.
void TableViewCell::onPointerUp(PointerEventData& eventData) {
  if (TableView* t = table_.get())
    t->cellPressed(false, sceneObject(), eventData.pointerPressRaycast.object.get());
}

void TableViewCell::onPointerClick(PointerEventData& eventData) {
  if (TableView* t = table_.get()) t->cellClicked(sceneObject(), eventData.pointerPressRaycast.object.get());
}

void TableViewCell::Bind(Binder<TableViewCell>& b) {
  b.field("table", &TableViewCell::table_);
}

}  // namespace engine
