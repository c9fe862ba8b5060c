/*
 * Turns the child count, cell size and constraint into columns and rows, first to report the sizes
 * the grid wants and then to place the cells. The input methods work per axis, but both layout
 * methods run the same SetCells, which places both axes from the rect's current size. Height
 * depends on width in the flexible case, so the width has to be settled before the vertical input
 * is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(GridLayoutGroup, "engine.UI.GridLayoutGroup");

namespace {

// Rounds up for positive counts, so a partly filled line counts as a whole one: 7 children in
// lines of 3 give (7 + 2) / 3 = 3.
int CeilDiv(int a, int b) {
  return b > 0 ? (a + b - 1) / b : a;
}

// How many cells of `cell` with `spacing` fit into `room`.
int CellsThatFit(float room, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  // One spacing is added to the room because n cells have only n - 1 gaps: 320 of room with cells
  // of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps an exact fit from rounding
  // down to one less, and the result is at least 1 even when a single cell is too wide.
  return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::DescribeFields(FieldList& fields) {
  fields.Add("cellSize", &GridLayoutGroup::cellSize_)
      .Add("spacing", &GridLayoutGroup::spacing_)
      .Add("startCorner", &GridLayoutGroup::startCorner_)
      .Add("startAxis", &GridLayoutGroup::startAxis_)
      .Add("constraint", &GridLayoutGroup::constraint_)
      .Add("constraintCount", &GridLayoutGroup::constraintCount_);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  Super::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(RectChildren().size());
  int minColumns = 1;
  // Aims for a roughly square grid when nothing is fixed: 7 children prefer 3 columns, while the
  // minimum stays at one.
  int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount_);
  }
  const float padding = static_cast<float>(Padding().Horizontal());
  SetLayoutInputForAxis(
      padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
      padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(RectChildren().size());
  int rows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(count, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    // Reads the width the rect has now, so a width changed later makes this row count stale.
    const float width = GetRectTransform().Size().x;
    rows = CeilDiv(count,
                   CellsThatFit(width - static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x));
  }
  const float height = static_cast<float>(Padding().Vertical()) +
                       (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  SetCells();
}

void GridLayoutGroup::SetLayoutVertical() {
  SetCells();
}

void GridLayoutGroup::SetCells() {
  const auto& children = RectChildren();
  const int count = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1, which an empty grid would not give.
  if (count == 0) return;
  const Vector2 size = GetRectTransform().Size();
  int columns = 1;
  int rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = CeilDiv(count, columns);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = CeilDiv(count, rows);
  } else {
    columns = CellsThatFit(size.x - static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
    rows = CellsThatFit(size.y - static_cast<float>(Padding().Vertical()), cellSize_.y, spacing_.y);
  }
  const bool rowsFirst = startAxis_ == Axis::Horizontal;
  // The number of cells in one line of the start axis before filling moves on to the next line.
  const int perMainAxis = std::max(1, rowsFirst ? columns : rows);
  // Trims the grid to the cells in use, so that alignment works on what is shown: 2 children in 3
  // fixed columns, rows first, take 2 columns and are centred as 2.
  const int actualColumns =
      rowsFirst ? std::clamp(columns, 1, count) : std::clamp(columns, 1, CeilDiv(count, perMainAxis));
  const int actualRows =
      rowsFirst ? std::clamp(rows, 1, CeilDiv(count, perMainAxis)) : std::clamp(rows, 1, count);
  const Vector2 required{
      static_cast<float>(actualColumns) * cellSize_.x + static_cast<float>(actualColumns - 1) * spacing_.x,
      static_cast<float>(actualRows) * cellSize_.y + static_cast<float>(actualRows - 1) * spacing_.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  const int corner = static_cast<int>(startCorner_);
  for (int i = 0; i < count; ++i) {
    int x = rowsFirst ? i % perMainAxis : i / perMainAxis;
    int y = rowsFirst ? i / perMainAxis : i % perMainAxis;
    // The corner's value holds two flags: odd means right, 2 and up means lower. LowerRight is 3
    // and mirrors both, so in a grid of 3 columns the first child goes to column 2.
    if (corner % 2 == 1) x = actualColumns - 1 - x;
    if (corner / 2 == 1) y = actualRows - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace engine
