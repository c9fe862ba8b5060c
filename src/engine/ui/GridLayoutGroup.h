// Places the children in a grid of equal cells, filling rows or columns first from a chosen corner, with
// as many columns as fit or a fixed number of columns or rows.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class FieldList;

class GridLayoutGroup : public LayoutGroup {
  KEEL_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  static void DescribeFields(FieldList& fields);

  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { cellSize_ = size; }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { startCorner_ = corner; }
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis) { startAxis_ = axis; }
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { constraint_ = constraint; }
  int ConstraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCells();

  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
