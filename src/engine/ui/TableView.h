#pragma once
// A stand-in for the platform's native table view: a column of cells under `content`, top-down, one per
// index the data source counts. reloadData() asks the source for the count, each cell's height and each
// cell (given the cell it had at that index before, to reuse), places them and sizes the content to their
// sum; cells beyond the new count are destroyed. Every cell stays made (the native view recycles; this
// stand-in serves the small lists it is used for).
// The native view's three cell callbacks: each placed cell is announced to onCellInit (after it is
// placed, also when reused), and a press, release or click that reaches a cell itself (not a control
// inside it that takes the pointer) goes to onCellPress or onCellClick with the object under the press.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class TableView : public UiBehaviour {
 public:
  using CellInit = std::function<void(TableView* table, SceneObject* cell)>;
  using CellClick = std::function<void(SceneObject* cell, SceneObject* clicked)>;
  using CellPress = std::function<void(bool pressed, SceneObject* cell, SceneObject* object)>;

  CellInit onCellInit;
  CellClick onCellClick;
  CellPress onCellPress;

  struct DataSource {
    std::function<int()> count;
    std::function<float(int index)> cellSize;
    // The cell for an index; `reused` is the one it had before the reload (or null). Null: no cell there.
    std::function<SceneObject*(int index, SceneObject* reused)> cellAtIndex;
  };

  void setDataSource(DataSource source) { source_ = std::move(source); }
  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* rt) { content_ = Handle<RectTransform>(rt); }

  void reloadData();
  int cellCount() const { return static_cast<int>(cells_.size()); }
  // The cell at an index after the last reload; null when there is none.
  SceneObject* cellAt(int index) const;

  // From the cells' pointer handlers (TableViewCell).
  void cellPressed(bool pressed, SceneObject& cell, SceneObject* object);
  void cellClicked(SceneObject& cell, SceneObject* clicked);

  static void Bind(Binder<TableView>& b);

 private:
  int askCount();
  float askSize(int index);
  SceneObject* askCell(int index, SceneObject* reused);
  void place(SceneObject& cell, float top, float height);
  void announce(SceneObject& cell);

  DataSource source_;
  Handle<RectTransform> content_;
  std::vector<Handle<SceneObject>> cells_;
};

}  // namespace engine
