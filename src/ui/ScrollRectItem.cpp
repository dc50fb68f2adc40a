/*
 * Placing a row stores its data index first, then takes the cell position from the owning list;
 * without a live list only the index changes.
 */
#include "ui/ScrollRectItem.h"

#include "ui/ScrollRectEx.h"

void ScrollRectItem::SetIndex(int value) {
  _index = value;
  if (ScrollRectEx* list = _scroller.get()) transform().setLocalPosition(list->GetPosition(value));
}

ScrollRectEx* ScrollRectItem::Scroller() const {
  return _scroller.get();
}

void ScrollRectItem::SetScroller(ScrollRectEx* scroller) {
  _scroller = engine::Handle<ScrollRectEx>(scroller);
}

void ScrollRectItem::Bind(engine::Binder<ScrollRectItem>& b) {
  b.field("_index", &ScrollRectItem::_index);
}
