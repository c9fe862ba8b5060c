/*
 * Gives derived groups the shared steps of a layout: the horizontal input pass collects the child
 * rects, StartOffset turns padding and alignment into a first position, and SetChildAlongAxis
 * writes positions into the children. The collected list holds raw pointers and reflects the
 * children as of the latest pass. Axis 0 is horizontal and axis 1 vertical throughout, also as the
 * index into the stored totals.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/CanvasUpdate.h"

namespace engine {

KEEL_REGISTER_COMPONENT(LayoutGroup, "engine.UI.LayoutGroup");

void LayoutGroup::DescribeFields(FieldList& fields) {
  fields.Add("padding", &LayoutGroup::padding_).Add("childAlignment", &LayoutGroup::childAlignment_);
}

void LayoutGroup::OnEnable() {
  Super::OnEnable();
  CanvasUpdate::Track(*this);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  Node& node = GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.Child(i);
    if (child.ActiveInHierarchy()) rectChildren_.push_back(&child.MakeRect());
  }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int anchor = static_cast<int>(childAlignment_);
  // The anchor's value is read as column plus three times row: 5 gives column 2 and row 1, so 1
  // horizontally and 0.5 vertically.
  return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const Vector2 size = GetRectTransform().Size();
  const float available = axis == 0 ? size.x : size.y;
  // For a width of 200, padding of 10 on both sides and children needing 100, the start is 10 +
  // (200 - 120) * 0.5 = 50 when centred. Children that need more than the room make the difference
  // negative, so centred ones overflow on both sides.
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
         (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = std::max(totalMin, totalPreferred);
  totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  const Vector2 size = child.SizeDelta();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 anchorMin = child.AnchorMin();
  Vector2 anchorMax = child.AnchorMax();
  Vector2 sizeDelta = child.SizeDelta();
  Vector2 anchored = child.AnchoredPosition();
  const Vector2 pivot = child.Pivot();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0;
    sizeDelta.x = size;
    // The anchored position locates the pivot, not the edge: pos 10, size 40 and pivot 0.5 give
    // 30.
    anchored.x = pos + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = 1;
    sizeDelta.y = size;
    // Here y grows upwards from the top anchor while pos counts downwards, hence the signs: pos
    // 10, size 40 and pivot 0.5 give -30.
    anchored.y = -pos - size * (1 - pivot.y);
  }
  child.SetAnchorMin(anchorMin);
  child.SetAnchorMax(anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

}  // namespace engine
