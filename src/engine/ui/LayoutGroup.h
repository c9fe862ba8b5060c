// Base of the components that place their active child rects: padding, the alignment of the children in
// the space left over, and the totals the group asks of its own parent. Children's anchors go to the
// group's top-left corner as they are placed.
#pragma once

#include <vector>

#include "engine/text/TextGenerationSettings.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectComponent.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class FieldList;

class LayoutGroup : public RectComponent, public ILayoutElement, public ILayoutController {
  KEEL_COMPONENT(LayoutGroup, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  // Gathers the active child rects; the horizontal input pass starts with it.
  void CalculateLayoutInputHorizontal() override;

 protected:
  LayoutGroup() = default;
  void OnEnable() override;

  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
  // 0, 0.5 or 1 along the axis (0: width, 1: height, where 0 is the top).
  float AlignmentOnAxis(int axis) const;
  // Where children that need this much room (without padding) start along the axis.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Places a child `pos` from the group's left or top edge; with a size, sizes it too.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
