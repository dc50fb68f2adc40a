/*
 * Lays children out in equal cells whose size comes from the group instead of from the children.
 * The calculate methods report how much room the grid wants, and the set methods both lead to
 * setCellsAlongAxis, with axis 0 for the horizontal pass and 1 for the vertical. The enums choose
 * the filling order and what limits the columns or rows.
 */
#pragma once
// Children in cells of cellSize, filled from startCorner along startAxis. Flexible fits as many columns
// (rows) as the rect has room for; FixedColumnCount and FixedRowCount take constraintCount.
#include <utility>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// The numbers carry meaning: value % 2 is the right side and value / 2 the lower one, so they must
// not be reordered.
enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
// Horizontal fills a row before starting the next; Vertical fills a column first.
enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayout : public LayoutGroup {
 public:
  Vector2 cellSize() const { return cellSize_; }
  void setCellSize(Vector2 v) { change(cellSize_, v); }
  Vector2 spacing() const { return spacing_; }
  void setSpacing(Vector2 v) { change(spacing_, v); }
  GridCorner startCorner() const { return startCorner_; }
  void setStartCorner(GridCorner c) { change(startCorner_, c); }
  GridAxis startAxis() const { return startAxis_; }
  void setStartAxis(GridAxis a) { change(startAxis_, a); }
  GridConstraint constraint() const { return constraint_; }
  void setConstraint(GridConstraint c) { change(constraint_, c); }
  int constraintCount() const { return constraintCount_; }
  // Anything below 1 is stored as 1, since the child count is divided by it.
  void setConstraintCount(int n) { change(constraintCount_, n < 1 ? 1 : n); }

  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override;
  void setLayoutHorizontal() override { setCellsAlongAxis(0); }
  void setLayoutVertical() override { setCellsAlongAxis(1); }

  static void Bind(Binder<GridLayout>& b);

 private:
  // Sizes in the horizontal pass; both positions in the vertical one, once the widths are known.
  void setCellsAlongAxis(int axis);
  // Bind names the field itself and not the setter, so the lower limit is applied again on
  // reading.
  int count() const { return constraintCount_ < 1 ? 1 : constraintCount_; }

  Vector2 cellSize_{100.f, 100.f};
  Vector2 spacing_;
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  // Has no effect while the constraint is Flexible.
  int constraintCount_ = 2;
};

// A new corner needs an entry here to have a text name; the same goes for the two tables below.
template <>
struct EnumNames<GridCorner> {
  static constexpr std::pair<GridCorner, std::string_view> entries[] = {
      {GridCorner::UpperLeft, "UpperLeft"},
      {GridCorner::UpperRight, "UpperRight"},
      {GridCorner::LowerLeft, "LowerLeft"},
      {GridCorner::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<GridAxis> {
  static constexpr std::pair<GridAxis, std::string_view> entries[] = {{GridAxis::Horizontal, "Horizontal"},
                                                                      {GridAxis::Vertical, "Vertical"}};
};
template <>
struct EnumNames<GridConstraint> {
  static constexpr std::pair<GridConstraint, std::string_view> entries[] = {
      {GridConstraint::Flexible, "Flexible"},
      {GridConstraint::FixedColumnCount, "FixedColumnCount"},
      {GridConstraint::FixedRowCount, "FixedRowCount"}};
};

}  // namespace engine
