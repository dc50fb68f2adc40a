/*
 * Computes how many columns and rows the children need, reports the size that takes, and places
 * the cells. The calculate methods turn the child count and the constraint into a width and a
 * height. setCellsAlongAxis works out the counts again from the final rect and positions the
 * cells. In Flexible mode the row count depends on the width, so the horizontal pass has to be
 * done before the vertical one.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// a / b rounded up, for a >= 0; b may be as large as INT_MAX.
int ceilDiv(int a, int b) {
  // Adding the remainder test instead of b - 1 avoids overflow for a huge b. 7 / 3 gives 2 + 1 =
  // 3.
  return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : a;
}

// How many cells of `cell` plus `gap` fit into `room`; unbounded when a cell takes no room.
int cellsFitting(float room, float cell, float gap) {
  if (cell + gap <= 0.f) return INT_MAX;
  // n cells have n - 1 gaps, so one more gap in the room makes the division exact: room 320, cell
  // 100 and gap 10 give 330 / 110 = 3. The small addend keeps rounding from losing a cell that
  // just fits.
  float fit = std::floor((room + gap + 0.001f) / (cell + gap));
  // At least one, even when no cell fits, so callers can divide by the result.
  return fit < 1.f ? 1 : fit > static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

}  // namespace

void GridLayout::calculateLayoutInputHorizontal() {
  LayoutGroup::calculateLayoutInputHorizontal();
  int n = childCount();
  int minColumns = 1;
  int preferredColumns = 1;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      minColumns = preferredColumns = count();
      break;
    case GridConstraint::FixedRowCount:
      minColumns = preferredColumns = ceilDiv(n, count());
      break;
    case GridConstraint::Flexible:
      // Prefers a roughly square grid: 10 children give 4 columns. The minimum stays at one
      // column.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
      break;
  }
  float pad = padding(0);
  float step = cellSize_.x + spacing_.x;
  // Each step includes a gap, so the one after the last column is taken off: 3 columns of 100 with
  // spacing 10 need 330 - 10 = 320 plus padding.
  setLayoutInputForAxis(pad + step * static_cast<float>(minColumns) - spacing_.x,
                        pad + step * static_cast<float>(preferredColumns) - spacing_.x, -1.f, 0);
}

void GridLayout::calculateLayoutInputVertical() {
  int n = childCount();
  int rows = 1;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      rows = ceilDiv(n, count());
      break;
    case GridConstraint::FixedRowCount:
      rows = count();
      break;
    case GridConstraint::Flexible:
      // Reads the rect's current width, which must already be settled.
      rows = ceilDiv(n, cellsFitting(rectTransform().rect().width - padding(0), cellSize_.x, spacing_.x));
      break;
  }
  float height = padding(1) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  setLayoutInputForAxis(height, height, -1.f, 1);
}

void GridLayout::setCellsAlongAxis(int axis) {
  int n = childCount();
  if (axis == 0) {
    for (int i = 0; i < n; ++i) {
      if (RectTransform* c = child(i)) {
        // Position 0 is only a placeholder; the vertical pass sets the real one.
        setChildAlongAxis(*c, 0, 0.f, cellSize_.x, 1.f);
        setChildAlongAxis(*c, 1, 0.f, cellSize_.y, 1.f);
      }
    }
    return;
  }
  // The clamps below need an upper bound of at least 1.
  if (n == 0) return;
  Rect r = rectTransform().rect();
  int columns = 1;
  int rows = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    columns = count();
    if (n > columns) rows = ceilDiv(n, columns);
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    rows = count();
    if (n > rows) columns = ceilDiv(n, rows);
  } else {
    columns = cellsFitting(r.width - padding(0), cellSize_.x, spacing_.x);
    rows = cellsFitting(r.height - padding(1), cellSize_.y, spacing_.y);
  }
  // Splits the corner's number into right (1) and lower (1): LowerRight is 3, so both are 1.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perLine = 1;
  int usedColumns = 1;
  int usedRows = 1;
  if (startAxis_ == GridAxis::Horizontal) {
    perLine = columns;
    // Only cells that can be occupied count for alignment: 2 children in 5 possible columns use 2.
    // This also brings an unbounded column count down to the child count.
    usedColumns = std::clamp(columns, 1, n);
    usedRows = std::clamp(rows, 1, ceilDiv(n, perLine));
  } else {
    perLine = rows;
    usedRows = std::clamp(rows, 1, n);
    usedColumns = std::clamp(columns, 1, ceilDiv(n, perLine));
  }
  Vector2 required(
      static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
      static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y);
  Vector2 start(startOffset(0, required.x), startOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    RectTransform* c = child(i);
    if (!c) continue;
    // With 3 per line, child 4 lands at x 1, y 1 when filling by rows.
    int x = startAxis_ == GridAxis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis_ == GridAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors the index for a right-hand start: of 3 columns, 0 becomes 2.
    if (cornerX == 1) x = usedColumns - 1 - x;
    if (cornerY == 1) y = usedRows - 1 - y;
    setChildAlongAxis(*c, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x, 1.f);
    setChildAlongAxis(*c, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y, 1.f);
  }
}

void GridLayout::Bind(Binder<GridLayout>& b) {
  b.field("cellSize", &GridLayout::cellSize_)
      .field("spacing", &GridLayout::spacing_)
      .field("startCorner", &GridLayout::startCorner_)
      .field("startAxis", &GridLayout::startAxis_)
      .field("constraint", &GridLayout::constraint_)
      .field("constraintCount", &GridLayout::constraintCount_);
}

}  // namespace engine
