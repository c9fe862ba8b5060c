/*
 * Serves both rows and columns with one set of code: isVertical_ and the axis number decide
 * whether an axis runs along the line or across it. CalcAlongAxis sums or maximises the children's
 * sizes into the group's totals, and SetChildrenAlongAxis later reads those totals to share out
 * the real size. The input step for an axis must therefore come before its layout step, and both
 * get child sizes from SizesOf so that they agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/math/Scalar.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

KEEL_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, "engine.UI.HorizontalOrVerticalLayoutGroup");

void HorizontalOrVerticalLayoutGroup::DescribeFields(FieldList& fields) {
  fields.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
      .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
      .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_)
      .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
      .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  Super::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
  SetChildrenAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
  ChildSizes sizes{};
  if (axis == 0 ? childControlWidth_ : childControlHeight_) {
    sizes.min = LayoutUtility::GetMinSize(child, axis);
    sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // A child the group does not size counts with its own size delta as both minimum and
    // preferred, which leaves no range to shrink it in.
    const Vector2 size = child.SizeDelta();
    sizes.min = sizes.preferred = axis == 0 ? size.x : size.y;
    sizes.flexible = 0;
  }
  // Raises the weight to 1 but keeps a larger one, so a child asking for 3 still gets three times
  // the share.
  if (axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_)
    sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0;
  // True when the axis crosses the line: a row's height or a column's width.
  const bool alongOtherAxis = isVertical_ != (axis == 1);
  const auto& children = RectChildren();
  for (const RectTransform* child : children) {
    const ChildSizes s = SizesOf(*child, axis);
    if (alongOtherAxis) {
      // Across the line the largest child decides, and padding is added to each candidate because
      // the total already starts at the padding.
      totalMin = std::max(s.min + padding, totalMin);
      totalPreferred = std::max(s.preferred + padding, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing_;
      totalPreferred += s.preferred + spacing_;
      totalFlexible += s.flexible;
    }
  }
  // Each child added a spacing, but three children have only two gaps. Without children the totals
  // stay at the padding.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const Vector2 rectSize = GetRectTransform().Size();
  const float size = axis == 0 ? rectSize.x : rectSize.y;
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  const bool alongOtherAxis = isVertical_ != (axis == 1);
  const float alignment = AlignmentOnAxis(axis);
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  if (alongOtherAxis) {
    const float inner = size - padding;
    for (RectTransform* child : RectChildren()) {
      const ChildSizes s = SizesOf(*child, axis);
      // With size 200 and padding 20, inner is 180: a flexible child takes 180, while one that is
      // not flexible and prefers 120 takes 120. A minimum of 190 wins over the room and overflows.
      // The inner max calls keep the upper bound from falling below the minimum, which std::clamp
      // requires.
      const float required =
          std::clamp(inner, s.min, s.flexible > 0 ? std::max(size, s.min) : std::max(s.preferred, s.min));
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its size and is shifted within its slot: a slot of 180, a child of 100
        // and an alignment of 0.5 move it by 40.
        const Vector2 own = child->SizeDelta();
        SetChildAlongAxis(*child, axis, start + (required - (axis == 0 ? own.x : own.y)) * alignment);
      }
    }
    return;
  }
  const float totalMin = axis == 0 ? MinWidth() : MinHeight();
  const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
  const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
  float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
  float flexibleMultiplier = 0;
  // Room beyond the preferred total is divided by weight: 60 over a total weight of 3 gives 20 per
  // unit. If no child is flexible, the whole line is aligned as a block instead.
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      pos = StartOffset(axis, totalPreferred - padding);
    } else {
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  // Tells how far the size lies between the totals: 150 between 100 and 200 gives 0.5, so a child
  // with minimum 40 and preferred 80 gets 60. Equal totals would divide by zero, hence the
  // separate case.
  const float minMaxLerp =
      totalMin != totalPreferred ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
  for (RectTransform* child : RectChildren()) {
    const ChildSizes s = SizesOf(*child, axis);
    const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const Vector2 own = child->SizeDelta();
      SetChildAlongAxis(*child, axis, pos + (childSize - (axis == 0 ? own.x : own.y)) * alignment);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children keep the spacing
    // of their slots.
    pos += childSize + spacing_;
  }
}

}  // namespace engine
