#pragma once
// Put on each cell a TableView places: hands the presses, releases and clicks that reach the cell on to
// its table, with the object under the press.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class TableView;

class TableViewCell : public Behaviour,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
 public:
  TableView* table() const { return table_.get(); }
  void setTable(TableView* table) { table_ = Handle<TableView>(table); }

  void onPointerDown(PointerEventData& eventData) override;
  void onPointerUp(PointerEventData& eventData) override;
  void onPointerClick(PointerEventData& eventData) override;

  static void Bind(Binder<TableViewCell>& b);

 private:
  Handle<TableView> table_;
};

}  // namespace engine
