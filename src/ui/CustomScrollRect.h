#pragma once
// A scroll view over a grid layout that keeps only the cells in view alive: whole rows (columns) of
// cells move from one end of the grid to the other as the content scrolls, and take new item indices.
#include <list>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "ui/CustomScrollItem.h"

class CustomScrollRect : public engine::ScrollView {
 public:
  int MaxCellCount() const { return m_maxCellCount; }
  void SetMaxCellCount(int value) {
    m_maxCellCount = value;
    CreateViewItem();
  }

  void CreateViewItem();
  void ResetViewCell();
  void ResetGrid();
  void ResetOffset();
  void SetVertical();
  void SetHorizontal();

  engine::Vector2Int RunCellGrid() const { return m_runCellGrid; }
  int ViewCount() const { return m_viewCount; }
  int MaxItemCount() const { return m_maxItemCount; }
  int MaxEndIndex() const { return m_maxEndIndex; }
  const std::list<engine::Handle<CustomScrollItem>>& Items() const { return m_itemList; }

  static void Bind(engine::Binder<CustomScrollRect>& b);

 protected:
  void setContentAnchoredPosition(engine::Vector2 position) override;

 private:
  // Moves the content (and the drag's start) by delta after cells changed ends.
  void ShiftContent(engine::Vector2 delta);
  // Moves a row (or column) from one end of the cells to the other when the content passed a limit on
  // the axis (0 horizontal, 1 vertical).
  void Recycle(int axis);
  // False when the first index is already at that end.
  bool MoveRow(int axis, bool forward);
  void Refill(CustomScrollItem& cell, int index);
  engine::Vector2 ViewSize() const;

  engine::Handle<engine::GridLayout> m_gridLayoutGroup;
  int m_maxCellCount = 0;
  engine::Vector2Int m_runCellGrid{1, 1};
  int m_maxItemCount = 0;
  int m_viewCount = 0;
  engine::Vector2 m_itemSize;
  engine::Vector2 m_offset;
  float m_deltaX = 0.f;
  float m_deltaY = 0.f;
  int m_maxEndIndex = 0;
  engine::Vector2 m_limitX;
  engine::Vector2 m_limitY;
  std::list<engine::Handle<CustomScrollItem>> m_itemList;
};
